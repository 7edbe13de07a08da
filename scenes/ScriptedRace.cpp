#include "scenes/ScriptedRace.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/store/Prefs.h"
#include "profile/ProfileKeys.h"
#include "race/Korvani_RaceManager.h"
#include "race/Statistics.h"
#include "vehicles/Autopilot.h"

namespace {
using RaceState = Korvani_RaceManager::RaceState;

bool RaceIsOver(const Korvani_RaceManager& manager) {
    return manager._raceState == RaceState::Complete || manager._raceState == RaceState::KnockedOut ||
           manager.raceCompleted;
}

nlohmann::json RacerReport(const Statistics& racer) {
    return {{"name", racer.racerDetails.racerName},
            {"vehicle", racer.racerDetails.vehicleName},
            {"player", racer.CompareTag("Player")},
            {"rank", racer.rank},
            {"finished", racer.finishedRace},
            {"knockedOut", racer.knockedOut},
            {"lapsCompleted", std::max(0, racer.lap - 1)},
            {"totalTime", racer.totalTimeCounter},
            {"totalTimeText", racer.totalRaceTime},
            {"bestLap", racer.bestLapCounter},
            {"respawns", racer.respawns}};
}
}  // namespace

std::optional<nlohmann::json> ScriptedRace::Run(Engine& engine, const Options& options, std::string& error) {
    if (options.raceType && !Korvani_RaceManager::RaceTypeFromName(*options.raceType)) {
        error = "unknown race type '" + *options.raceType + "'";
        return std::nullopt;
    }
    // The menu's hand-over, as the level page writes it before loading a race.
    if (options.raceType) Prefs::SetString(ProfileKeys::RaceType, *options.raceType);
    if (options.laps) Prefs::SetInt(ProfileKeys::Laps, *options.laps);
    if (options.opponents) Prefs::SetInt(ProfileKeys::Opponents, *options.opponents);
    if (options.difficulty) Prefs::SetString(ProfileKeys::AiDifficulty, *options.difficulty);

    Random::InitState(options.seed);
    SceneManager& scenes = engine.runtime().scenes();
    if (!scenes.LoadSceneNow(options.scene)) {
        error = "there is no scene named '" + options.scene + "'";
        return std::nullopt;
    }
    engine.Step();  // scene start: the grid is spawned
    Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();
    if (!manager) {
        error = "scene '" + options.scene + "' has no race manager";
        return std::nullopt;
    }
    if (options.autopilot)
        if (Object* player = scenes.activeScene().FindWithTag("Player"); player && !player->GetComponent<Autopilot>())
            player->AddComponent<Autopilot>();
    // The pre-race pages are passed as a player passes them: straight to the countdown.
    manager->Countdown(0);

    const double frameSeconds = 1.0 / 60.0;
    const auto maxFrames = static_cast<std::uint64_t>(options.maxSimulatedSeconds / frameSeconds);
    const double wallBefore = engine.wallSeconds();
    for (std::uint64_t i = 0; i < maxFrames && manager && !RaceIsOver(*manager); ++i) {
        engine.Run(engine.framesRun() + 1);
        manager = Korvani_RaceManager::instance.get();
    }

    std::vector<Statistics*> racers = scenes.activeScene().FindObjectsOfType<Statistics>();
    // Finishers by their race time, then the others by their place in the standings.
    std::stable_sort(racers.begin(), racers.end(), [](const Statistics* a, const Statistics* b) {
        if (a->finishedRace != b->finishedRace) return a->finishedRace;
        if (a->finishedRace) return a->totalTimeCounter < b->totalTimeCounter;
        return a->rank < b->rank;
    });
    nlohmann::json report;
    report["scene"] = options.scene;
    report["raceType"] = manager ? Korvani_RaceManager::RaceTypeName(manager->_raceType) : "";
    report["laps"] = manager ? manager->totalLaps : 0;
    report["seed"] = options.seed;
    report["simulatedSeconds"] = engine.runtime().clock().timeAsDouble();
    report["wallSeconds"] = engine.wallSeconds() - wallBefore;
    report["completed"] = manager && RaceIsOver(*manager);
    report["racers"] = nlohmann::json::array();
    for (const Statistics* racer : racers) report["racers"].push_back(RacerReport(*racer));
    return report;
}
