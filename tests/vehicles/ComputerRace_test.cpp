/*
 * Runs whole races of computer cars through the race manager and checks lap driving, the respawn
 * of a stuck racer and the drift setup. The constructor registers a player and an opponent
 * template, StartCarRace lays the ground and loads both into the manager, and Go ends the
 * countdown. A test that changes a car does so between StartCarRace and Go, before anyone moves.
 */
#include "content/VehicleTuning.h"
#include "platform/core/Layers.h"
#include "platform/core/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "race/ProgressTracker.h"
#include "tests/race/RaceFixture.h"
#include "tests/support/LogCapture.h"
#include "vehicles/CarFactory.h"
#include "vehicles/PlayerControl.h"

using RaceType = Korvani_RaceManager::RaceType;

namespace {
// Races of factory-built computer cars on the builder's oval, on a flat ground; the player's
// car is one of them, driven by the computer too.
class ComputerRace : public RaceFixture {
protected:
    ComputerRace() {
        auto racer = [](Object& root, const char* name, const char* tag) {
            root.SetTag(tag);
            root.AddComponent<Statistics>()->racerDetails = {name, "City Car"};
            root.AddComponent<ProgressTracker>();
            BuildComputerCar(root, VehicleTuning::ComputerCar());
        };
        // The builder is captured by value, so the registered function stays usable after the
        // constructor's local is gone.
        runtime.resources().RegisterTemplate("Test/Player", [racer](Object& root) { racer(root, "You", "Player"); });
        runtime.resources().RegisterTemplate("Test/Opponent", [racer](Object& root) { racer(root, "Racer", "Opponent"); });
    }
    void StartCarRace(std::function<void(Korvani_RaceManager&)> configure = {}) {
        StartRace([configure](Korvani_RaceManager& m) {
            Object* ground = m.gameObject().scene()->CreateObject("Ground");
            ground->transform().SetPosition({0, -0.5f, 0});
            ground->AddComponent<BoxCollider>()->SetSize({1000, 1, 1000});
            ground->SetLayer(Layers::Ground);
            m.playerCar = Resources::Load("Test/Player");
            m.opponentCars = {Resources::Load("Test/Opponent")};
            m.allowDuplicateRacers = true;
            m.continueAfterFinish = true;
            // Runs last, so a test can override any setting made above. An empty function is
            // skipped, since calling it would throw.
            if (configure) configure(m);
        });
    }
    void Go() {
        manager().Countdown(0);
        // At most 600 frames, so a race that never starts fails the assertion instead of looping
        // forever.
        for (int i = 0; i < 600 && !manager().raceStarted; ++i) Frame();
        ASSERT_TRUE(manager().raceStarted);
    }
};
}  // namespace

TEST_F(ComputerRace, ComputerCarsDriveLapsOfTheRoute) {
    StartCarRace([](Korvani_RaceManager& m) {
        m.totalRacers = 4;
        m.totalLaps = 2;
        m.aiDifficulty = OpponentControl::AiDifficulty::Hard;
    });
    Go();
    Seconds(60);
    for (Statistics* racer : racers()) {
        EXPECT_GE(racer->lap, 2) << racer->racerDetails.racerName;
        EXPECT_GT(racer->transform().up().y, 0.8f);  // on its wheels
    }
}

TEST_F(ComputerRace, ARacerStuckAtSpeedThreeOrLessForTenSecondsIsRespawnedAtItsLastNode) {
    StartCarRace([](Korvani_RaceManager& m) { m.totalRacers = 2; });
    Statistics* stuck = opponents().at(0);
    auto* car = stuck->GetComponent<Car_Controller>();
    auto* ai = stuck->GetComponent<OpponentControl>();
    car->engineTorque = 0;  // a broken engine: it never gets going
    car->boost = 0;
    ai->respawnTime = OpponentControl{}.respawnTime;  // the component's own 10 s, not the template's
    Go();
    // Just short of the 10 s limit. The further 0.6 s below bring the total to 10.1 s, just past
    // it.
    Seconds(9.5);
    EXPECT_GT(ai->stuckTimer, 9.0f);
    // Read before the respawn, so the car is compared with the node it had passed while it was
    // stuck.
    const Vector3 node = stuck->lastPassedNode->transform().position();
    Seconds(0.6);
    EXPECT_LT(ai->stuckTimer, 0.6f);  // restarted from 0 at the request
    EXPECT_LT(Vector3::Distance(stuck->transform().position(), node), 1.0f);  // set down on the road at the node
}

TEST_F(ComputerRace, ADriftRaceTurnsFrontWheelDriveIntoRearWheelDriveWithoutHelpers) {
    LogCapture log;
    StartCarRace([](Korvani_RaceManager& m) {
        m._raceType = RaceType::Drift;
        m.totalRacers = 3;
    });
    Frame();
    for (Statistics* racer : racers()) {
        auto* car = racer->GetComponent<Car_Controller>();
        EXPECT_EQ(car->_propulsion, Car_Controller::Propulsion::RWD);
        EXPECT_EQ(car->steerHelper, 0);
        EXPECT_EQ(car->traction, 0);
    }
    // Exactly one message for each racer, so a car that was skipped or switched twice would fail
    // here.
    EXPECT_EQ(log.Count("Setting propulsion to RWD for the drift race"), static_cast<int>(racers().size()));
}
