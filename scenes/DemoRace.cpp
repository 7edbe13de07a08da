#include "scenes/DemoRace.h"

#include <nlohmann/json.hpp>
#include <ostream>

#include "platform/app/Engine.h"
#include "platform/core/Scene.h"
#include "race/Korvani_RaceManager.h"
#include "race/Statistics.h"

int DemoRace::Run(Engine& engine, std::uint64_t maxFrames, std::ostream& out) {
    SceneManager& scenes = engine.runtime().scenes();
    if (!scenes.LoadSceneNow("Track01")) return 1;
    engine.Step();  // scene start: the grid is spawned

    Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();
    if (!manager) return 1;
    // The demo passes the pre-race pages as a player would: straight to the countdown.
    manager->Countdown(0);
    engine.Run(maxFrames > 0 ? maxFrames : 60 * 12);

    nlohmann::json report;
    report["scene"] = scenes.activeScene().name();
    report["raceType"] = Korvani_RaceManager::RaceTypeName(manager->_raceType);
    report["laps"] = manager->totalLaps;
    report["raceStarted"] = manager->raceStarted;
    report["simulatedSeconds"] = engine.runtime().clock().time();
    report["wallSeconds"] = engine.wallSeconds();
    report["racers"] = nlohmann::json::array();
    for (Statistics* racer : scenes.activeScene().FindObjectsOfType<Statistics>())
        report["racers"].push_back({{"name", racer->racerDetails.racerName},
                                    {"vehicle", racer->racerDetails.vehicleName},
                                    {"player", racer->CompareTag("Player")},
                                    {"lap", racer->lap},
                                    {"finished", racer->finishedRace}});
    out << report.dump(2) << "\n";
    return 0;
}
