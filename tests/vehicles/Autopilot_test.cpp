#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/VehicleTuning.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Resources.h"
#include "platform/input/Input.h"
#include "platform/physics/WheelCollider.h"
#include "race/ProgressTracker.h"
#include "race/Statistics.h"
#include "tests/race/RaceFixture.h"
#include "vehicles/InputManager.h"
#include "tests/vehicles/PlayerVehicleFixture.h"
#include "vehicles/Autopilot.h"

namespace {
// The rickshaw with its autopilot steering at a route target that runs round a circle ahead of
// it, the way a racer's progress tracker moves its target.
class AutopilotTest : public PlayerVehicleTest {
protected:
    VehicleControl* Piloted() {
        Street();
        VehicleControl* car = Rickshaw();
        stats = car->gameObject().AddComponent<Statistics>();  // disables itself without a race
        target = scene().CreateObject("Target");
        stats->target = target;
        pilot = car->gameObject().AddComponent<Autopilot>();
        return car;
    }
    // Keeps the target `ahead` metres further along the circle of radius r round centre
    // (negative: anticlockwise seen from above).
    void LeadAround(const Vector3& centre, float r, const Vector3& carPosition, float ahead) {
        const Vector3 d = carPosition - centre;
        const float angle = std::atan2(d.x, d.z) + ahead / r;
        target->transform().SetPosition(centre + Vector3{std::sin(angle) * r, 0, std::cos(angle) * r});
    }

    Statistics* stats = nullptr;
    Object* target = nullptr;
    Autopilot* pilot = nullptr;
};
}  // namespace

TEST_F(AutopilotTest, WaitsForTheStartThenDrivesThroughTheRelayAndTheTilt) {
    VehicleControl* car = Piloted();
    target->transform().SetPosition({0, 0, 200});
    Seconds(1);
    EXPECT_EQ(car->accelFwd, 0);  // the countdown is still running
    EXPECT_LT(Body(car).velocity().magnitude(), 0.1f);
    camera->startRace();
    Seconds(3);
    EXPECT_EQ(car->accelFwd, 1);  // the on-screen pedal, through VehicleCamera
    EXPECT_NEAR(Input::acceleration().x, 0, 0.05f);  // straight ahead: no tilt
    EXPECT_GT(car->speed, 25);
    EXPECT_GT(car->transform().position().z, 12);
}

TEST_F(AutopilotTest, TiltsTowardsATargetOnTheRight) {
    VehicleControl* car = Piloted();
    target->transform().SetPosition({60, 0, 40});
    Settle();
    Frames(3);
    EXPECT_GT(Input::acceleration().x, 0.5f);  // fed to the input layer
    Seconds(3);
    EXPECT_GT(car->transform().forward().x, 0.5f);
}

TEST_F(AutopilotTest, DrivesRoundABendWithoutLeavingIt) {
    VehicleControl* car = Piloted();
    const Vector3 centre{-40, 0, 0};  // a 40 m circle through the start, turning left
    Settle();
    float worst = 0;
    float travelled = 0;
    Vector3 last = car->transform().position();
    for (int i = 0; i < 1000; ++i) {  // 20 s
        LeadAround(centre, 40, car->transform().position(), -20);
        Frame();
        const Vector3 p = car->transform().position();
        travelled += Vector3::Distance(p, last);
        last = p;
        worst = std::fmax(worst, std::fabs(Vector3::Distance({p.x, 0, p.z}, centre) - 40));
    }
    EXPECT_LT(worst, 8.0f);
    EXPECT_GT(travelled, 250.0f);  // over 12.5 m/s on average round a tight bend
    EXPECT_NEAR(car->transform().up().y, 1, 0.1f);
}

TEST_F(AutopilotTest, BacksOutWhenStuckAgainstAWall) {
    VehicleControl* car = Piloted();
    Object* wall = scene().CreateObject("Wall");
    wall->transform().SetPosition({0, 1, 12});
    wall->AddComponent<BoxCollider>()->SetSize({20, 2, 1});
    target->transform().SetPosition({0, 0, 100});  // behind the wall
    Settle();
    float minZ = 1e9f;
    bool reversed = false;
    for (int i = 0; i < 400; ++i) {
        Frame();
        if (car->accelBack < 0 && car->currentGear == 0) reversed = true;
        if (reversed) minZ = std::fmin(minZ, car->transform().position().z);
    }
    EXPECT_TRUE(reversed);
    EXPECT_LT(minZ, 9.0f);  // it backed away from the wall
}

TEST_F(AutopilotTest, DoesNothingWithoutTheRelay) {
    Street();
    VehicleControl* car = Rickshaw({0, 0.05f, 0}, false);
    auto* stats = car->gameObject().AddComponent<Statistics>();
    Object* t = scene().CreateObject("Target");
    t->transform().SetPosition({0, 0, 50});
    stats->target = t;
    car->gameObject().AddComponent<Autopilot>();
    Seconds(2);
    EXPECT_EQ(car->accelFwd, 0);
    EXPECT_LT(Body(car).velocity().magnitude(), 0.1f);
}

TEST_F(AutopilotTest, PassesASlowerRacerAheadOnItsFreerSideWithoutTouchingIt) {
    VehicleControl* car = Piloted();
    target->transform().SetPosition({0, 0, 400});
    // A racer parked just right of the rickshaw's line, 40 m on.
    Object* parked = scene().CreateObject("Parked");
    parked->transform().SetPosition({0.8f, 0.8f, 40});
    parked->AddComponent<BoxCollider>()->SetSize({1.6f, 1.4f, 3.6f});
    parked->AddComponent<Statistics>();
    Settle();
    camera->startRace();
    float closest = 1e9f;
    for (int i = 0; i < 400 && car->transform().position().z < 45; ++i) {  // at most 8 s
        target->transform().SetPosition(car->transform().position() + Vector3{0, 0, 30});
        Frame();
        const Vector3 p = car->transform().position();
        if (std::fabs(p.z - 40) < 2.5f) closest = std::min(closest, std::fabs(p.x - 0.8f));
    }
    EXPECT_GT(car->transform().position().z, 45) << "it got past";
    EXPECT_LT(car->transform().position().x, -0.5f) << "on the left, the freer side";
    EXPECT_GT(closest, 1.6f) << "side by side with room between";
}

// ---- a whole race through the real race manager ----

namespace {
class AutopilotRaceTest : public RaceFixture {
protected:
    AutopilotRaceTest() {
        runtime.resources().RegisterTemplate("Test/AutopilotRickshaw", [](Object& root) {
            root.SetTag("Player");
            BuildPlayerRickshaw(root, VehicleTuning::Rickshaw());
            root.AddComponent<Statistics>()->racerDetails = {"You", "Rickshaw"};
            root.AddComponent<ProgressTracker>();
            root.AddComponent<Autopilot>();
        });
    }

    // The autopiloted rickshaw alone on the oval (120 × 60 m) over a street, with the player's
    // input manager and camera rig.
    void StartOvalRace(int laps) {
        StartRace([laps](Korvani_RaceManager& m) {
            Scene& s = *m.gameObject().scene();
            Object* street = s.CreateObject("Street");
            street->transform().SetPosition({0, -0.5f, 0});
            street->AddComponent<BoxCollider>()->SetSize({600, 1, 600});
            street->SetLayer(Layers::Ground);
            street->SetTag("street");
            s.CreateObject("InputManager")->AddComponent<InputManager>();
            s.CreateObject("PlayerCamera")->AddComponent<VehicleCamera>();
            m.playerCar = Resources::Load("Test/AutopilotRickshaw");
            m.opponentCars.clear();
            m.totalRacers = 1;
            m.totalLaps = laps;
        }, TestOval::Layout{});
    }
};
}  // namespace

TEST_F(AutopilotRaceTest, EasesOffForTheBendAheadWhileItsTargetStillLiesStraightOn) {
    InputSystem input;
    StartOvalRace(3);
    ASSERT_TRUE(player());
    auto* pilot = player()->GetComponent<Autopilot>();
    manager().Countdown(0);
    int easedOff = 0;  // frames off the throttle with the target less than bendAngle off the nose
    for (int i = 0; i < 60 * 40; ++i) {
        input.BeginFrame(kFrame);
        Frame();
        const Vector3 local = player()->transform().InverseTransformPoint(player()->target->transform().position());
        const float angle = std::fabs(std::atan2(local.x, local.z)) * MathUtil::Rad2Deg;
        if (manager().raceStarted && player()->GetComponent<VehicleControl>()->accelFwd < 1 && angle < pilot->bendAngle) ++easedOff;
    }
    EXPECT_GT(easedOff, 30) << "it only ever slowed once the bend was in front of it";
    EXPECT_EQ(player()->respawns, 0);
}

TEST_F(AutopilotRaceTest, TheAutopilotedRickshawLapsTheOvalWithoutHelp) {
    InputSystem input;
    StartOvalRace(2);
    ASSERT_TRUE(player());
    // Spawned from the template: the template's four physics wheels, none made twice.
    EXPECT_EQ(player()->gameObject().GetComponentsInChildren<WheelCollider>().size(), 4u);
    manager().Countdown(0);
    double seconds = 0;
    while (!player()->finishedRace && seconds < 240) {
        input.BeginFrame(kFrame);
        Frame();
        seconds += kFrame;
    }
    EXPECT_TRUE(player()->finishedRace) << "lap " << player()->lap << " after " << seconds << " s";
    EXPECT_EQ(player()->respawns, 0);
    EXPECT_LT(seconds, 90);                        // two laps of about 600 m and the countdown
    EXPECT_LT(player()->bestLapCounter, 30.0f);  // over 20 m/s on average round the oval
}
