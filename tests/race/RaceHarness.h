#pragma once
#include "platform/core/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "race/ProgressTracker.h"
#include "race/WaypointCircuit.h"
#include "tests/race/KinematicRacer.h"
#include "tests/race/RaceFixture.h"
#include "vehicles/Car_Controller.h"
#include "vehicles/OpponentControl.h"
#include "vehicles/PlayerControl.h"

// Whole races with kinematic racers: the real manager, statistics, trackers and standings, and
// real trigger volumes, with bodies carried along the route at set speeds.
class RaceHarness : public RaceFixture {
protected:
    RaceHarness() {
        auto body = [](Object& root, const char* name) {
            root.AddComponent<Statistics>()->racerDetails = {name, "Test Rickshaw"};
            root.AddComponent<ProgressTracker>();
            root.AddComponent<Car_Controller>();
            auto* rb = root.AddComponent<Rigidbody>();
            rb->SetIsKinematic(true);
            root.AddComponent<BoxCollider>()->SetSize({1.4f, 1.7f, 2.6f});
            root.AddComponent<KinematicRacer>();
            root.AddComponent<RacerVehicleBinding>();
        };
        runtime.resources().RegisterTemplate("Test/Player", [body](Object& root) {
            root.SetTag("Player");
            body(root, "You");
            root.AddComponent<PlayerControl>();
        });
        runtime.resources().RegisterTemplate("Test/Opponent", [body](Object& root) {
            root.SetTag("Opponent");
            body(root, "Racer");
            root.AddComponent<OpponentControl>();
        });
    }

    // Starts a race of kinematic racers and runs the countdown; speeds are set per racer after.
    void StartHarnessRace(std::function<void(Korvani_RaceManager&)> configure = {}) {
        TestOval::Layout layout;
        layout.radiusX = 80;
        layout.radiusZ = 40;
        layout.routeNodes = 20;
        StartRace([configure](Korvani_RaceManager& m) {
            m.playerCar = Resources::Load("Test/Player");
            m.opponentCars = {Resources::Load("Test/Opponent")};
            m._aiSpawnType = Korvani_RaceManager::AISpawnType::Randomized;
            m.allowDuplicateRacers = true;
            m.continueAfterFinish = false;
            if (configure) configure(m);
        }, layout);
    }
    void Go() {
        manager().Countdown(0);
        Seconds(8.05);
    }
    static KinematicRacer& driver(Statistics* racer) { return *racer->GetComponent<KinematicRacer>(); }
    // Runs until the condition holds or the time is up; returns whether it held.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds) {
        for (int i = 0, n = static_cast<int>(maxSeconds / kFrame); i < n; ++i) {
            if (condition()) return true;
            Frame();
        }
        return condition();
    }
    float routeLength() { return manager().pathContainer->GetComponent<WaypointCircuit>()->Length(); }
};
