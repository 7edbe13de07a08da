#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "content/RacerNamesContent.h"
#include "scenes/RacerTemplates.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "race/Korvani_RaceManager.h"
#include "race/ProgressTracker.h"
#include "race/Statistics.h"
#include "race_ui/Korvani_RaceUI.h"
#include "vehicles/Car_Controller.h"
#include "vehicles/OpponentControl.h"
#include "vehicles/PlayerControl.h"
#include "vehicles/RacerVehicleBinding.h"
#include "tests/support/RaceHookSpy.h"
#include "tests/support/TestOval.h"

// A race scene built the way the game builds one, with a hook to set the scene values first.
class RaceFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    RaceFixture() {
        Prefs::Use(store.get());
        Random::InitState(7);
        RacerNamesContent::Register(runtime.resources());
        RacerTemplates::Register(runtime.resources());
        RegisterStandInRacers();
    }

    // Racers with the race components and no vehicle physics, so a test of the race rules sees
    // only the rules: "Test/StandIn/Player" and "Test/StandIn/Opponent".
    void RegisterStandInRacers() {
        auto racer = [](Object& root, const char* name) {
            root.AddComponent<Statistics>()->racerDetails = {name, "Stand-in"};
            root.AddComponent<ProgressTracker>();
            root.AddComponent<Car_Controller>();
            root.AddComponent<RacerVehicleBinding>();  // as the vehicle factories equip a racer
        };
        runtime.resources().RegisterTemplate("Test/StandIn/Player", [racer](Object& root) {
            root.SetTag("Player");
            racer(root, "You");
            root.AddComponent<PlayerControl>();
        });
        runtime.resources().RegisterTemplate("Test/StandIn/Opponent", [racer](Object& root) {
            root.SetTag("Opponent");
            racer(root, "Racer");
            root.AddComponent<OpponentControl>();
        });
    }
    ~RaceFixture() override { Prefs::Use(nullptr); }

    // Builds and starts a race scene named sceneName; configure sets its scene values.
    void StartRace(std::function<void(Korvani_RaceManager&)> configure = {}, TestOval::Layout layout = {},
                   std::string sceneName = "") {
        if (sceneName.empty()) sceneName = "TestTrack" + std::to_string(++scenesBuilt_);
        runtime.scenes().Register(sceneName, [this, configure, layout](Scene& scene) {
            race = TestOval::Build(scene, layout);
            spy_ = scene.CreateObject("RaceHookSpy")->AddComponent<RaceHookSpy>();
            Korvani_RaceManager* m = race.manager;
            m->_playerSpawnPosition = Korvani_RaceManager::PlayerSpawnPosition::Selected;
            m->playerCar = Resources::Load("Test/StandIn/Player");
            m->opponentCars.clear();
            for (int i = 0; i < 3; ++i) m->opponentCars.emplace_back(Resources::Load("Test/StandIn/Opponent"));
            if (configure) configure(*m);
        });
        ASSERT_TRUE(runtime.scenes().LoadSceneNow(sceneName));
        Frame();  // scene start: the grid is spawned
    }

    void Frame() { runtime.Tick(kFrame); }
    void Seconds(double s) {
        for (int i = 0, n = static_cast<int>(s / kFrame + 0.5); i < n; ++i) Frame();
    }

    Korvani_RaceManager& manager() { return *Korvani_RaceManager::instance; }
    Korvani_RaceUI& ui() { return *Korvani_RaceUI::instance; }
    // What the race told the screens, since the scene was built.
    RaceHookSpy& spy() { return *spy_; }
    std::vector<Statistics*> racers() { return runtime.scenes().activeScene().FindObjectsOfType<Statistics>(); }
    Statistics* player() {
        for (Statistics* r : racers())
            if (r->CompareTag("Player")) return r;
        return nullptr;
    }
    std::vector<Statistics*> opponents() {
        std::vector<Statistics*> out;
        for (Statistics* r : racers())
            if (!r->CompareTag("Player")) out.push_back(r);
        return out;
    }
    // The grid slot (1-based) the racer was spawned on, 0 if none.
    int SlotOf(const Statistics& racer) {
        for (size_t i = 0; i < manager().spawnpoints.size(); ++i)
            if (Vector3::Distance(manager().spawnpoints[i]->transform().position(), racer.transform().position()) < 0.01f)
                return static_cast<int>(i) + 1;
        return 0;
    }

    std::unique_ptr<KeyValueStore> store = KeyValueStore::InMemory();
    Runtime runtime;
    RaceSceneShell::Parts race;  // what the last scene built

private:
    Ref<RaceHookSpy> spy_;
    int scenesBuilt_ = 0;
};
