#include "scenes/ScriptedRace.h"

#include <algorithm>
#include <map>

#include "menus/Korvani_GameModeSelectionHandler.h"
#include "menus/Korvani_MenuManager.h"
#include "platform/app/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/store/Prefs.h"
#include "profile/ProfileKeys.h"
#include "profile/StoreManager.h"
#include "race/DriftPointController.h"
#include "race/GhostVehicle.h"
#include "race/Korvani_RaceManager.h"
#include "race/Statistics.h"
#include "race_ui/Korvani_RaceUI.h"
#include "scenes/RelayControls.h"
#include "scenes/ReplayVerifier.h"
#include "vehicles/Autopilot.h"
#include "vehicles/VehicleCamera.h"

namespace {
using RaceState = Korvani_RaceManager::RaceState;

bool RaceIsOver(const Korvani_RaceManager& manager) {
    return manager._raceState == RaceState::Complete || manager._raceState == RaceState::KnockedOut ||
           manager.raceCompleted;
}

// The player's race ends at the player's finish, but the field races on to the line: the report
// gives every racer's result.
bool FieldIsHome(const std::vector<Ref<Statistics>>& racers) {
    for (const Ref<Statistics>& racer : racers)
        if (racer && !racer->finishedRace && !racer->knockedOut) return false;
    return true;
}

// Each racer's lap times as they are completed: a lap ends when the racer's lap number goes up,
// and the lap clock it stopped at is kept as the previous lap.
class LapLog {
public:
    void Sample(const std::vector<Ref<Statistics>>& racers) {
        for (const Ref<Statistics>& racer : racers) {
            if (!racer) continue;
            Entry& entry = entries_[racer.get()];
            if (racer->lap > entry.lastLap && entry.lastLap >= 1) entry.laps.push_back(racer->prevLapCounter);
            entry.lastLap = std::max(entry.lastLap, racer->lap);
            if (entry.respawnsAtFinish < 0 && (racer->finishedRace || racer->knockedOut))
                entry.respawnsAtFinish = racer->respawns;
        }
    }
    // Respawns after the finish (a finished vehicle still drives on) do not count.
    int Respawns(const Statistics* racer) const {
        auto found = entries_.find(racer);
        if (found == entries_.end() || found->second.respawnsAtFinish < 0) return racer->respawns;
        return found->second.respawnsAtFinish;
    }
    std::vector<float> Laps(const Statistics* racer) const {
        auto found = entries_.find(racer);
        return found == entries_.end() ? std::vector<float>{} : found->second.laps;
    }

private:
    struct Entry {
        int lastLap = 0;
        std::vector<float> laps;
        int respawnsAtFinish = -1;  // respawns while racing; -1 until the finish
    };
    std::map<const Statistics*, Entry> entries_;
};

nlohmann::json RacerReport(const Statistics& racer, int rank, const std::vector<float>& laps, int respawns) {
    nlohmann::json report = {{"name", racer.racerDetails.racerName},
            {"vehicle", racer.racerDetails.vehicleName},
            {"player", racer.CompareTag("Player")},
            {"rank", rank},
            {"standing", racer.rank},
            {"finished", racer.finishedRace},
            {"knockedOut", racer.knockedOut},
            {"lapsCompleted", std::max(0, racer.lap - 1)},
            {"totalTime", racer.totalTimeCounter},
            {"totalTimeText", racer.totalRaceTime},
            {"bestLap", racer.bestLapCounter},
            {"lapTimes", laps},
            {"respawns", respawns},
            {"pickups", racer.pickups}};
    if (const DriftPointController* drift = racer.GetComponent<DriftPointController>()) {
        report["driftPoints"] = drift->totalDriftPoints;
        report["bestDrift"] = drift->bestDrift;
        report["longestDrift"] = drift->longestDrift;
    }
    return report;
}
}  // namespace

namespace {
// Opens the garage, presses the mode's button and the level's card; returns once the level's race
// scene has started, or null with the reason.
Korvani_RaceManager* OpenCareerLevel(Engine& engine, const std::string& modeName, int level, std::string& error) {
    const auto* mode = std::find(std::begin(ScriptedRace::kModes), std::end(ScriptedRace::kModes), modeName);
    if (mode == std::end(ScriptedRace::kModes)) {
        error = "unknown game mode '" + modeName + "' (Circuit, LapKnockout or Checkpoints)";
        return nullptr;
    }
    SceneManager& scenes = engine.runtime().scenes();
    if (!scenes.LoadSceneNow(SceneNames::CarMenu)) {
        error = std::string("there is no garage scene '") + SceneNames::CarMenu + "'";
        return nullptr;
    }
    engine.Step();
    Korvani_MenuManager* menu = Korvani_MenuManager::Instance.get();
    if (!menu) {
        error = "the garage scene has no menu controller";
        return nullptr;
    }
    // The game-mode page has opened; a moment later it opens the modes the ladders have earned, as
    // a player sees it. A mode still locked then has a button that leads nowhere.
    const double checked = engine.runtime().clock().timeAsDouble() + Korvani_GameModeSelectionHandler::kCheckDelay;
    for (int i = 0; i < 600 && engine.runtime().clock().timeAsDouble() <= checked; ++i) engine.Step();
    const int modeIndex = static_cast<int>(mode - std::begin(ScriptedRace::kModes));
    using ModePage = Korvani_GameModeSelectionHandler;
    const std::string_view modeKey = modeIndex == 2 ? ProfileKeys::TimeTrialUnlocked : ProfileKeys::ElimiationUnlocked;
    if (modeIndex != 0 && Prefs::GetInt(modeKey, 0) != 1) {
        const int openAt = modeIndex == 2 ? ModePage::kCheckpointsOpenAt : ModePage::kKnockoutOpenAt;
        error = "the " + modeName + " mode is locked: it opens once a ladder has " + std::to_string(openAt) +
                " levels open";
        return nullptr;
    }
    menu->GameModeClick(modeIndex);
    const int open = Korvani_MenuManager::LevelCount(menu->_raceType);
    if (level < 1 || level > Korvani_MenuManager::TotalLvls) {
        error = "there is no level " + std::to_string(level) + " (1 to " + std::to_string(Korvani_MenuManager::TotalLvls) + ")";
        return nullptr;
    }
    if (level > open) {
        error = "level " + std::to_string(level) + " of " + modeName + " is locked: levels 1 to " + std::to_string(open) +
                " are open in this profile";
        return nullptr;
    }
    menu->SelectLevel(level);
    // The level page loads the race scene behind its loading bar.
    for (int i = 0; i < 600 && !Korvani_RaceManager::instance; ++i) engine.Step();
    if (!Korvani_RaceManager::instance) {
        error = "level " + std::to_string(level) + " did not load its race scene";
        return nullptr;
    }
    engine.Step();  // scene start: the grid is spawned
    return Korvani_RaceManager::instance.get();
}

// Presses an adjuster until `at` reads `target`; false when it stops short (the end of its range).
template <class Read>
bool PressUntil(Korvani_MenuManager& menu, void (Korvani_MenuManager::*adjust)(int), Read at, int target) {
    for (int presses = 0; presses < 2000 && at() != target; ++presses) {
        const int before = at();
        (menu.*adjust)(at() < target ? +1 : -1);
        if (at() == before) return false;
    }
    return at() == target;
}

// Opens the garage, presses the quick-race button, then the page's track arrows and adjusters
// until they show the options, and its start button; returns once the race scene has started, or
// null with the reason.
Korvani_RaceManager* OpenQuickRace(Engine& engine, const ScriptedRace::Options& options, std::string& error) {
    using Menu = Korvani_MenuManager;
    if (!engine.runtime().scenes().LoadSceneNow(SceneNames::CarMenu)) {
        error = std::string("there is no garage scene '") + SceneNames::CarMenu + "'";
        return nullptr;
    }
    engine.Step();
    Menu* menu = Menu::Instance.get();
    if (!menu) {
        error = "the garage scene has no menu controller";
        return nullptr;
    }
    menu->QuickRaceClick();
    const auto& tracks = menu->menuTracks;
    const auto entry = std::find_if(tracks.begin(), tracks.end(), [&](const Menu::MenuTrack& t) { return t.sceneName == options.scene; });
    if (entry == tracks.end()) {
        error = "the quick-race page has no track racing '" + options.scene + "'";
        return nullptr;
    }
    const int index = static_cast<int>(entry - tracks.begin());
    while (menu->quickTrackIndex < index) menu->QuickNextTrack();
    while (menu->quickTrackIndex > index) menu->QuickPrevTrack();
    if (!menu->QuickTrackOpen(index)) {
        error = options.scene + " (" + entry->name + ") is locked: win a career ladder to it or buy it on the quick-race page";
        return nullptr;
    }
    Menu::MenuTrack& set = menu->quickTrack;
    if (options.raceType) {
        const int position = Menu::RaceTypePosition(*Korvani_RaceManager::RaceTypeFromName(*options.raceType));
        if (!PressUntil(*menu, &Menu::AdjustRaceType, [&] { return menu->raceTypeIndex; }, position)) {
            error = "--race-type " + *options.raceType + " is beyond the quick-race page's race types (1 to " +
                    std::to_string(menu->raceTypes) + ")";
            return nullptr;
        }
    }
    if (options.laps && !PressUntil(*menu, &Menu::AdjustLaps, [&] { return set.laps; }, *options.laps)) {
        error = "--laps " + std::to_string(*options.laps) + " is beyond the quick-race page's laps (1 to 1000)";
        return nullptr;
    }
    if (options.opponents && !PressUntil(*menu, &Menu::AdjustAiCount, [&] { return set.aiCount; }, *options.opponents)) {
        error = "--opponents " + std::to_string(*options.opponents) + " is beyond the quick-race page's racers (0 to " +
                std::to_string(menu->maxOpponents) + ")";
        return nullptr;
    }
    if (options.difficulty) {
        using D = Menu::AiDifficulty;
        int position = 0;
        for (const D d : {D::Custom, D::Easy, D::Medium, D::Hard})
            if (Menu::DifficultyName(d) == *options.difficulty) position = Menu::DifficultyPosition(d);
        if (!PressUntil(*menu, &Menu::AdjustAiDifficulty, [&] { return menu->aiDiffIndex; }, position)) {
            error = "--ai-difficulty " + *options.difficulty + " is not on the quick-race page (Custom, Easy, Medium, Hard)";
            return nullptr;
        }
    }
    menu->Play();
    for (int i = 0; i < 600 && !Korvani_RaceManager::instance; ++i) engine.Step();
    if (!Korvani_RaceManager::instance) {
        error = "the quick race did not load its race scene";
        return nullptr;
    }
    engine.Step();  // scene start: the grid is spawned
    return Korvani_RaceManager::instance.get();
}

Korvani_RaceManager* OpenScene(Engine& engine, const ScriptedRace::Options& options, std::string& error) {
    // The menu's hand-over, as the level page writes it before loading a race.
    if (options.raceType) Prefs::SetString(ProfileKeys::RaceType, *options.raceType);
    if (options.laps) Prefs::SetInt(ProfileKeys::Laps, *options.laps);
    if (options.opponents) Prefs::SetInt(ProfileKeys::Opponents, *options.opponents);
    if (options.difficulty) Prefs::SetString(ProfileKeys::AiDifficulty, *options.difficulty);
    if (!engine.runtime().scenes().LoadSceneNow(options.scene)) {
        error = "there is no scene named '" + options.scene + "'";
        return nullptr;
    }
    engine.Step();  // scene start: the grid is spawned
    Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();
    if (!manager) {
        error = "scene '" + options.scene + "' has no race manager";
        return nullptr;
    }
    // The race would quietly clamp what does not fit; a scripted race says so instead.
    const int slots = static_cast<int>(manager->spawnpoints.size());
    if (options.opponents && *options.opponents + 1 > slots) {
        error = "--opponents " + std::to_string(*options.opponents) + " does not fit: " + options.scene + " has " +
                std::to_string(slots) + " grid slots, room for at most " + std::to_string(slots - 1) + " opponents";
        return nullptr;
    }
    if (options.laps && manager->_raceType == Korvani_RaceManager::RaceType::LapKnockout &&
        *options.laps > manager->totalRacers - 1) {
        error = "--laps " + std::to_string(*options.laps) + " is more than a lap knock-out of " +
                std::to_string(manager->totalRacers) + " racers runs: one racer drops out each lap, so at most " +
                std::to_string(manager->totalRacers - 1) + " laps";
        return nullptr;
    }
    return manager;
}
}  // namespace

std::optional<nlohmann::json> ScriptedRace::Run(Engine& engine, const Options& options, std::string& error) {
    if (options.raceType && !Korvani_RaceManager::RaceTypeFromName(*options.raceType)) {
        error = "unknown race type '" + *options.raceType + "'";
        return std::nullopt;
    }
    Random::InitState(options.seed);
    SceneManager& scenes = engine.runtime().scenes();
    const bool career = options.level.has_value();
    const int coinsBefore = StoreManager::GetCoins();
    Korvani_RaceManager* manager = career          ? OpenCareerLevel(engine, options.mode.value_or("Circuit"), *options.level, error)
                                   : options.quick ? OpenQuickRace(engine, options, error)
                                                   : OpenScene(engine, options, error);
    if (!manager) return std::nullopt;
    if (options.autopilot)
        if (Object* player = scenes.activeScene().FindWithTag("Player")) {
            // A time trial may already have handed the rickshaw to the computer for the drive to
            // the line: that autopilot now drives for the player and stays on at the line.
            Autopilot* pilot = player->GetComponent<Autopilot>();
            if (!pilot) pilot = player->AddComponent<Autopilot>();
            pilot->computerDriver = false;
            // Two hands on one set of pedals would fight: the player's own binding lets go.
            for (RelayControls* controls : scenes.activeScene().FindObjectsOfType<RelayControls>()) controls->SetEnabled(false);
        }
    // The pre-race pages are passed as a player passes them: straight to the countdown.
    manager->Countdown(0);

    const double frameSeconds = 1.0 / 60.0;
    const auto maxFrames = static_cast<std::uint64_t>(options.maxSimulatedSeconds / frameSeconds);
    const double wallBefore = engine.wallSeconds();
    // The grid is spawned: the field is complete.
    std::vector<Ref<Statistics>> field;
    for (Statistics* racer : scenes.activeScene().FindObjectsOfType<Statistics>()) field.emplace_back(racer);
    LapLog lapLog;
    ReplayVerifier verifier;
    std::uint64_t frame = 0;
    for (; frame < maxFrames && manager && !RaceIsOver(*manager); ++frame) {
        engine.Run(engine.framesRun() + 1);
        lapLog.Sample(field);
        manager = Korvani_RaceManager::instance.get();
        if (options.verifyReplay && manager) verifier.WatchGhost(*manager);
    }
    const double playerSeconds = engine.runtime().clock().timeAsDouble();
    // In the game the player's finish stops every vehicle where it is; a scripted race lets the
    // others drive on so that the report has every racer's result.
    VehicleCamera::raceCompleted = false;
    // A finished career race ends on its results page, which pays the coins: it shows 2 s after
    // the finish.
    auto awaitingResults = [career](const Korvani_RaceManager& race) {
        const Korvani_RaceUI* ui = Korvani_RaceUI::instance.get();
        return career && race.raceCompleted && ui && !ui->shownRaceResults;
    };
    for (; frame < maxFrames && manager && (!FieldIsHome(field) || awaitingResults(*manager)); ++frame) {
        engine.Run(engine.framesRun() + 1);
        lapLog.Sample(field);
        manager = Korvani_RaceManager::instance.get();
    }

    std::vector<Statistics*> racers = scenes.activeScene().FindObjectsOfType<Statistics>();
    // A time trial's ghost is a copy of the player's vehicle, not a racer.
    std::erase_if(racers, [](const Statistics* racer) {
        const GhostVehicle* ghost = racer->GetComponent<GhostVehicle>();
        return ghost && ghost->play;
    });
    // Finishers by their race time, then the others by their place in the standings.
    std::stable_sort(racers.begin(), racers.end(), [](const Statistics* a, const Statistics* b) {
        if (a->finishedRace != b->finishedRace) return a->finishedRace;
        if (a->finishedRace) return a->totalTimeCounter < b->totalTimeCounter;
        return a->rank < b->rank;
    });
    nlohmann::json report;
    report["scene"] = scenes.activeScene().name();
    if (career) {
        report["mode"] = options.mode.value_or("Circuit");
        report["level"] = *options.level;
        report["coinsPaid"] = StoreManager::GetCoins() - coinsBefore;
    }
    if (options.quick) report["quick"] = true;
    report["raceType"] = manager ? Korvani_RaceManager::RaceTypeName(manager->_raceType) : "";
    report["laps"] = manager ? manager->totalLaps : 0;
    report["seed"] = options.seed;
    report["simulatedSeconds"] = engine.runtime().clock().timeAsDouble();
    report["playerRaceSeconds"] = playerSeconds;
    report["wallSeconds"] = engine.wallSeconds() - wallBefore;
    report["completed"] = manager && RaceIsOver(*manager);
    report["racers"] = nlohmann::json::array();
    for (size_t i = 0; i < racers.size(); ++i) report["racers"].push_back(RacerReport(*racers[i], static_cast<int>(i) + 1, lapLog.Laps(racers[i]), lapLog.Respawns(racers[i])));
    if (options.verifyReplay) {
        if (nlohmann::json ghost = verifier.GhostReport(); !ghost.is_null()) report["ghost"] = ghost;
        report["replay"] = verifier.PlayBack(engine);
    }
    return report;
}
