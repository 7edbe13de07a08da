/*
 * Drives computer-controlled cars through their physics and checks gears, steering, brakes, the
 * speed limiter, nitro, crash sounds, stopping and slipstream. Some tests write the car's inputs
 * and call one method directly, so that a table of cases can be compared with exact results.
 * Others set the inputs, run physics steps of 0.02 s and check the motion within bounds. A new car
 * must have run at least one step before its wheels and limits are read, and it stays
 * uncontrollable until a race or the test itself sets controllable.
 */
#include <cmath>
#include <memory>
#include <vector>

#include "content/VehicleTuning.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/Collision.h"
#include "race/Statistics.h"
#include "tests/vehicles/VehicleFixture.h"
#include "vehicles/SoundManager.h"
#include "vehicles/Wheels.h"

namespace {
class CarControllerTest : public VehicleFixture {
protected:
    // The index follows the order of wheelPhysicsList, named by the constants below. A bad index
    // throws from at() instead of reading past the end.
    WheelCollider& wheel(Car_Controller& car, int i) { return *car.wheelPhysicsList.at(static_cast<size_t>(i)); }
};
constexpr int FL = 0, FR = 1, RL = 2, RR = 3;
}  // namespace

TEST_F(CarControllerTest, BuildsTheGearTableAndSettlesInFirstGearAtRest) {
    struct Case {
        int gears;
        float topSpeed;
        std::vector<float> expected;
    };
    // Entries rise by topSpeed / numberOfGears, 150 / 6 = 25 and 80 / 4 = 20, except for the last,
    // which lies 60 above the top speed: 210 and 140.
    const Case cases[] = {
        {6, 150, {0, 25, 50, 75, 100, 210}},
        {4, 80, {0, 20, 40, 140}},
    };
    std::vector<Car_Controller*> cars;
    float x = 0;
    for (const Case& c : cases) {
        Car_Controller& car = Car({x, 0.1f, 0});
        x += 10;
        // Gears and top speed are set before the first step, because the table is expected to be
        // built from them by the end of it.
        car.numberOfGears = c.gears;
        car.topSpeed = c.topSpeed;
        cars.push_back(&car);
    }
    Ground();
    Steps(1);
    for (size_t i = 0; i < cars.size(); ++i) EXPECT_EQ(cars[i]->gearSpeeds, cases[i].expected);
    Steps(10);
    for (Car_Controller* car : cars) EXPECT_EQ(car->currentGear, 1);
}

TEST_F(CarControllerTest, StartUpSetsTheWheelsAndLimitsAndHidesTheBrakeLights) {
    Car_Controller& car = Car();
    Steps(1);
    ASSERT_EQ(car.wheelsComponent.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(car.wheelsComponent[static_cast<size_t>(i)]);
        EXPECT_FLOAT_EQ(wheel(car, i).suspensionSpring.spring, 55000);
        EXPECT_FLOAT_EQ(wheel(car, i).suspensionSpring.damper, 4000);
        EXPECT_FLOAT_EQ(wheel(car, i).mass, 50);
        EXPECT_FLOAT_EQ(wheel(car, i).wheelDampingRate, 5);
    }
    EXPECT_FLOAT_EQ(car.topspeedCache, car.topSpeed);
    EXPECT_FLOAT_EQ(car.speedLimit, car.topSpeed);
    EXPECT_FLOAT_EQ(car.nitroTopSpeed, car.topSpeed + car.nitroAddedSpeed);
    EXPECT_FALSE(car.brakelightGroup->activeSelf());
    EXPECT_FLOAT_EQ(car.rigid->drag(), 0.01f);
    EXPECT_FALSE(car.controllable);  // nobody started a race
}

TEST_F(CarControllerTest, SteeringAngleHalvesAtTwiceTheTopSpeed) {
    Car_Controller& car = Car();
    Steps(1);
    car.controllable = true;
    struct Case {
        float speed, steer, angle;
    };
    const float max = car.maxSteerAngle, top = car.topSpeed;
    // The angle shrinks with speed: the full angle at rest, three quarters at top speed and half
    // at twice that. Five times the top speed still gives half, so the reduction has a floor. The
    // sign of the input carries through.
    const Case cases[] = {{0, 1, max}, {0, -0.5f, -max * 0.5f}, {top, 1, max * 0.75f},
                          {2 * top, -1, -max * 0.5f}, {5 * top, 1, max * 0.5f}};
    for (const Case& c : cases) {
        car.currentSpeed = c.speed;
        car.speedLimit = 10 * top;  // keep the limiter out of it
        car.steerInput = c.steer;
        // Called directly, with no physics step in between, so that Drive works from the speed
        // written above and not from one measured on the standing car.
        car.Drive();
        EXPECT_FLOAT_EQ(wheel(car, FL).steerAngle, c.angle) << c.speed;
        EXPECT_FLOAT_EQ(wheel(car, FR).steerAngle, c.angle) << c.speed;
    }
}

TEST_F(CarControllerTest, TheHandbrakeFromOneTenthSwitchesTheServiceBrakeOff) {
    Car_Controller& car = Car();  // front-wheel drive: the front pair takes the service brake
    Steps(1);
    struct Case {
        float brake, handbrake;
        float front, rear;  // expected brake torques
        bool brakeLights;
    };
    const float service = car.brakeTorque, hand = car.handbrakeTourque;
    // The rows run in order on one car, so each also checks that nothing is left over from the row
    // before. A handbrake of 0.05 still lets the service brake work, while 0.1 already switches it
    // off. The lights follow the brake pedal, not the handbrake: they are on at 0.5 and off at
    // 0.2.
    const Case cases[] = {
        {1, 0, service, 0, true},
        {1, 1, 0, hand, true},
        {1, 0, service, 0, true},  // the handbrake let go under braking releases the rear
        {0.5f, 0.05f, service * 0.5f, 0.05f * hand, true},
        {1, 0.1f, 0, 0.1f * hand, true},
        {1, 1, 0, hand, true},
        {0.2f, 0, service * 0.2f, 0, false},
        {0, 0.5f, 0, 0.5f * hand, false},
    };
    for (const Case& c : cases) {
        // A known torque on every wheel before each row, so that a 0 afterwards can only come from
        // Brake cutting it and 100 means it was left alone.
        for (int i = 0; i < 4; ++i) wheel(car, i).motorTorque = 100;
        // Cleared for each row because a reversing car has its service brake off, which would
        // change the expected front torques.
        car.reversing = false;
        car.brakeInput = c.brake;
        car.handbrakeInput = c.handbrake;
        car.Brake();
        EXPECT_FLOAT_EQ(wheel(car, FL).brakeTorque, c.front) << c.brake << " " << c.handbrake;
        EXPECT_FLOAT_EQ(wheel(car, FR).brakeTorque, c.front);
        EXPECT_FLOAT_EQ(wheel(car, RL).brakeTorque, c.rear);
        EXPECT_FLOAT_EQ(wheel(car, RR).brakeTorque, c.rear);
        // The service brake also cuts the driven wheels' motor.
        EXPECT_FLOAT_EQ(wheel(car, FL).motorTorque, c.front > 0 ? 0 : 100);
        EXPECT_EQ(car.brakelightGroup->activeSelf(), c.brakeLights);
    }
}

TEST_F(CarControllerTest, BrakingFromStandstillDrivesBackwardsUnderTheReverseLimit) {
    Ground();
    Car_Controller& car = Car();
    Seconds(1);  // settle on the springs
    car.controllable = true;
    for (float brake : {0.5f, 1.0f}) {
        car.brakeInput = brake;
        Steps(3);
        EXPECT_TRUE(car.reversing) << brake;
        EXPECT_FLOAT_EQ(car.speedLimit, car.maxReverseSpeed);
        // In reverse the brake pedal acts as the throttle: half pedal gives half the engine
        // torque, with a minus sign.
        EXPECT_FLOAT_EQ(wheel(car, FL).motorTorque, -(car.engineTorque * brake));
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(wheel(car, i).brakeTorque, 0);  // the service brake is off
    }
    float fastest = 0;
    // Ten seconds of full pedal, long enough to reach the reverse limit. The two bounds below then
    // show that the car gets there and is held there.
    for (int i = 0; i < 500; ++i) {
        Steps(1);
        fastest = std::max(fastest, car.currentSpeed);
    }
    EXPECT_LT(car.velocityDir.z, -1.0f);  // rolling backwards
    EXPECT_LE(fastest, car.maxReverseSpeed + 1);
    EXPECT_GE(fastest, car.maxReverseSpeed - 2);
}

TEST_F(CarControllerTest, AboveTheLimitTheMotorIsCutInTheSameStepAndTheSpeedBleedsOffInAboutASecond) {
    Ground();
    Car_Controller& car = Car();
    Seconds(1);
    car.controllable = true;
    car.motorInput = 1;
    Steps(2);
    ASSERT_GT(wheel(car, FL).motorTorque, 0);
    // SpeedFactor converts m/s into the unit of currentSpeed and topSpeed, so dividing by it gives
    // a velocity the rigid body can take.
    const float limit = car.topSpeed / car.SpeedFactor();  // m/s
    car.rigid->SetVelocity(car.transform().forward() * (limit + 10));
    Steps(1);  // the frame's speed reading sees the excess
    ASSERT_GT(car.currentSpeed, car.speedLimit);
    float before = car.rigid->velocity().magnitude();
    Steps(1);  // this step: no new motor torque, the limiter takes over
    EXPECT_FLOAT_EQ(wheel(car, FL).motorTorque, 0);
    EXPECT_FLOAT_EQ(wheel(car, FR).motorTorque, 0);
    float hardest = 0;  // m/s²
    // Each pass measures the change made by the step before it, so the first pass covers the
    // limiter's first step. The bound of 20 m/s² allows a loss of 0.4 m/s per step.
    for (int i = 0; i < 60; ++i) {
        const float now = car.rigid->velocity().magnitude();
        hardest = std::max(hardest, (before - now) / 0.02f);
        before = now;
        Steps(1);
    }
    EXPECT_LT(hardest, 20);  // 10 m/s over the limit in one step would be 500 m/s²
    EXPECT_NEAR(car.rigid->velocity().magnitude(), limit, 0.5f);  // after 1.2 s
}

// A computer racer's nitro burn ends at the nitro top speed (90 mph, 40 m/s): it slows to its
// own top speed (70 mph, 31 m/s) over about a second, not in one step.
TEST_F(CarControllerTest, TheEndOfANitroBurnSlowsTheCarOverAboutASecond) {
    Ground();
    Car_Controller& car = Car();
    Seconds(1);
    car.controllable = true;
    car.enableNitro = true;
    car.motorInput = 1;
    car.usingNitro = true;
    car.rigid->SetVelocity(car.transform().forward() * (car.nitroTopSpeed / car.SpeedFactor()));
    Seconds(0.5);
    // Fuel left and speed still near the nitro limit: the slowing measured below is then caused by
    // dropping the request, not by a tank that ran dry earlier.
    ASSERT_GT(car.nitroCapacity, 0);
    ASSERT_GE(car.currentSpeed, car.nitroTopSpeed - 2);
    car.usingNitro = false;
    float before = car.rigid->velocity().magnitude(), hardest = 0;
    // Stays -1 if the car never gets down to its own top speed, and the lower time bound then
    // fails. The accepted 0.5 to 1.5 s are 25 to 75 steps.
    int stepsToTop = -1;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        const float now = car.rigid->velocity().magnitude();
        hardest = std::max(hardest, (before - now) / 0.02f);
        before = now;
        if (stepsToTop < 0 && car.currentSpeed <= car.topspeedCache + 1) stepsToTop = i + 1;
    }
    EXPECT_LT(hardest, 20) << "m/s²";
    EXPECT_GE(stepsToTop * 0.02f, 0.5f);
    EXPECT_LE(stepsToTop * 0.02f, 1.5f);
    EXPECT_LE(car.currentSpeed, car.topspeedCache + 1);
}

TEST_F(CarControllerTest, NitroBurnsOnlyWithFuelRequestAndThrottleAndRefillsOnlyWhenNotRequested) {
    Car_Controller& car = Car();
    Steps(1);
    const float dt = 0.02f;
    struct Case {
        bool request;
        float tank, throttle;
        bool burns;
        float tankAfter;
    };
    // The tank holds 0 to 1. The last row starts full with no request and must stay at 1, so
    // refilling stops at the top.
    const Case cases[] = {
        {true, 0.5f, 1, true, 0.5f - car.nitroDepletionRate * dt},
        {true, 0, 1, false, 0},          // empty: no burn and no refill while requested
        {true, 0.5f, 0, false, 0.5f},    // no throttle: the same
        {false, 0.5f, 1, false, 0.5f + car.nitroRegenerationRate * dt},
        {false, 1, 1, false, 1},
    };
    for (const Case& c : cases) {
        car.usingNitro = c.request;
        car.nitroCapacity = c.tank;
        car.motorInput = c.throttle;
        // A burning row leaves topSpeed at the nitro limit, so it is put back before the next row
        // is judged.
        car.topSpeed = car.topspeedCache;
        car.Nitro();
        EXPECT_FLOAT_EQ(car.topSpeed, c.burns ? car.nitroTopSpeed : car.topspeedCache) << c.request << c.tank;
        EXPECT_NEAR(car.nitroCapacity, c.tankAfter, 1e-6f) << c.request << c.tank;
    }
}

TEST_F(CarControllerTest, AnEmptyTankGivesNoExtraPushOnTheRoad) {
    Ground();
    Car_Controller& empty = Car({0, 0.1f, 0});
    Car_Controller& full = Car({10, 0.1f, 0});
    Seconds(1);
    for (Car_Controller* car : {&empty, &full}) {
        car->controllable = true;
        car->enableNitro = true;
        car->usingNitro = true;
        car->motorInput = 1;
    }
    // Emptied only after the settling second and with the request already held, because a tank
    // refills while nitro is not requested.
    empty.nitroCapacity = 0;
    Seconds(3);
    EXPECT_EQ(empty.nitroCapacity, 0);
    EXPECT_LT(full.nitroCapacity, 1);
    EXPECT_GT(full.currentSpeed, empty.currentSpeed + 5);
}

TEST_F(CarControllerTest, AllFourWheelsInTheAirStopTheSpin) {
    Car_Controller& car = Car({0, 50, 0});  // no ground
    Steps(1);
    // A spin of about 2.3 rad/s, which has to be gone after a single step with no wheel on the
    // ground.
    car.rigid->SetAngularVelocity({1, 2, 0.5f});
    Steps(1);
    EXPECT_LT(car.rigid->angularVelocity().magnitude(), 1e-3f);
}

// Each crash clip is a one-shot at its contact point, louder the faster the car goes (5..100).
TEST_F(CarControllerTest, CollisionsFromFiveMetresPerSecondPlayOneClipPerContactPoint) {
    Car_Controller& car = Car();
    scene().CreateObject("Sound")->AddComponent<SoundManager>();
    Steps(1);
    car.crashSounds = {std::make_shared<AudioClip>(AudioClip{"Crash", 44100, std::vector<float>(44100, 0.0f)})};
    // Destroyed sources are left out, so clips removed at the head of each row are not counted
    // again even if the scene still lists them.
    auto oneShots = [&] {
        std::vector<AudioSource*> sources;
        for (AudioSource* source : scene().FindObjectsOfType<AudioSource>())
            if (source->gameObject().name() == "One shot audio" && !source->gameObject().destroyed())
                sources.push_back(source);
        return sources;
    };
    struct Case {
        float impact;
        int contacts;
        bool raceCompleted;
        int played;
    };
    // The threshold includes 5 itself: 4.9 is silent and 5 plays a clip for both contacts. Once
    // the race is completed even a hard hit with three contacts plays nothing.
    const Case cases[] = {{4.9f, 2, false, 0}, {5, 2, false, 2}, {12, 1, false, 1}, {12, 3, true, 0}};
    for (const Case& c : cases) {
        for (AudioSource* old : oneShots()) Object::Destroy(&old->gameObject());
        VehicleCamera::raceCompleted = c.raceCompleted;
        car.currentSpeed = 52.5f;  // halfway from 5 to 100
        Collision hit;
        hit.relativeVelocity = {0, 0, c.impact};
        hit.contacts.resize(static_cast<size_t>(c.contacts));
        for (size_t i = 0; i < hit.contacts.size(); ++i) hit.contacts[i].point = {float(i), 1, 2};
        car.OnCollisionEnter(hit);
        const std::vector<AudioSource*> played = oneShots();
        ASSERT_EQ(static_cast<int>(played.size()), c.played) << c.impact;
        for (AudioSource* source : played) {
            // The volume grows evenly with speed: (52.5 - 5) / (100 - 5) = 0.5.
            EXPECT_FLOAT_EQ(source->volume, 0.5f);
            EXPECT_FLOAT_EQ(source->minDistance, 1);
            EXPECT_EQ(source->spatialBlend, 1);
            EXPECT_EQ(source->transform().position().z, 2);
        }
    }
    // The flag is static and the last row left it true. Left set, it would silence the check below
    // for the wrong reason and carry over into other tests.
    VehicleCamera::raceCompleted = false;
    car.crashSounds.clear();
    for (AudioSource* old : oneShots()) Object::Destroy(&old->gameObject());
    Collision hard;
    hard.relativeVelocity = {0, 0, 20};
    hard.contacts.resize(1);
    car.OnCollisionEnter(hard);  // no clips: nothing to play, no failure
    EXPECT_TRUE(oneShots().empty());
}

TEST_F(CarControllerTest, StopMovementStopsOnlyAFinishedRacer) {
    Car_Controller& car = Car();
    auto* stats = car.gameObject().AddComponent<Statistics>();
    Steps(1);
    for (int i = 0; i < 4; ++i) wheel(car, i).motorTorque = 300;
    // The racer has not finished yet, so the call must leave the car as it was.
    car.stopMovement();
    EXPECT_FALSE(car.stopped);
    EXPECT_GT(car.engineTorque, 0);

    stats->finishedRace = true;
    car.stopMovement();
    EXPECT_TRUE(car.stopped);
    EXPECT_FALSE(car.GetComponent<OpponentControl>()->enabled());
    EXPECT_EQ(car.engineTorque, 0);
    EXPECT_EQ(car.topSpeed, 0);
    // The cached limit has to go to zero as well, since it is the speed a car returns to after a
    // nitro burn.
    EXPECT_EQ(car.topspeedCache, 0);
    EXPECT_EQ(car.currentSpeed, 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(wheel(car, i).motorTorque, 0);
}

TEST_F(CarControllerTest, DrivesAcceleratesToTopSpeedBrakesToAStopAndTurns) {
    Ground();
    CarTuning tuning = VehicleTuning::ComputerCar();
    tuning.topSpeed = 40;  // mph: reached within seconds, so the limiter's hold shows too
    Car_Controller& car = Car({0, 0.1f, 0}, tuning);
    Seconds(1);
    EXPECT_NEAR(car.transform().position().y, 0.1f, 0.15f);  // resting on its springs
    car.controllable = true;

    car.motorInput = 1;
    float fastest = 0, timeToTop = -1;
    // Gives up after 30 s. timeToTop then keeps its -1, and the assertion reports the fastest
    // speed seen.
    for (int i = 0; i < 1500 && timeToTop < 0; ++i) {
        Steps(1);
        fastest = std::max(fastest, car.currentSpeed);
        if (car.currentSpeed >= car.topSpeed - 1) timeToTop = static_cast<float>(i) * 0.02f;
    }
    ASSERT_GE(timeToTop, 0) << "top speed not reached; fastest " << fastest;
    EXPECT_LT(timeToTop, 20.0f);
    EXPECT_GE(car.currentGear, 4);
    Seconds(2);
    EXPECT_LE(car.currentSpeed, car.topSpeed + 1);

    car.motorInput = 0;
    car.brakeInput = 1;
    // The count ends the loop after 20 s, so a car that does not stop fails the time check instead
    // of hanging the test.
    int steps = 0;
    while (car.velocityDir.z > 0.01f && steps < 1000) Steps(1), ++steps;
    EXPECT_LT(steps * 0.02f, 4.0f);  // from 40 mph

    // Released once the car has stopped, because a brake held at standstill drives it backwards.
    car.brakeInput = 0;
    Seconds(2);
    car.motorInput = 0.6f;
    car.steerInput = 1;
    float turned = 0, travelled = 0;
    for (int i = 0; i < 300; ++i) {
        const float before = car.transform().eulerAngles().y;
        const Vector3 from = car.transform().position();
        Steps(1);
        // DeltaAngle takes the short way round, so passing north adds a small turn: from 359 to 1
        // degree counts as 2, not -358.
        turned += MathUtil::DeltaAngle(before, car.transform().eulerAngles().y);
        travelled += Vector3::Distance(from, car.transform().position());
    }
    EXPECT_GT(turned, 90.0f);  // a right turn
    EXPECT_GT(travelled, 10.0f);
    // A circle of about the wheelbase over the sine of the steer angle (bicycle model), give or take the slip.
    EXPECT_LT(travelled / (turned * MathUtil::Deg2Rad), 15.0f);
    EXPECT_LT(std::fabs(car.transform().up().y - 1), 0.1f);  // still upright
}

// Three racers at full throttle from 45 mph on open ground for 1.5 s: one alone without
// slipstream, one alone with it, one with it 8 m behind another racer. Alone, the ray meets
// nothing but the car's own body, which gives no slipstream.
TEST_F(CarControllerTest, OnlyAnotherRacerAheadGivesASlipstream) {
    Ground();
    Car_Controller& plain = Car({0, 0.1f, 0});
    Car_Controller& alone = Car({20, 0.1f, 0});
    Car_Controller& follower = Car({40, 0.1f, 0});
    Object* leader = scene().CreateObject("Leader");
    // A plain box with no car behind it, so it does not move by itself and the loop below has to
    // carry it along.
    leader->transform().SetPosition({40, 0.85f, 8});
    leader->AddComponent<BoxCollider>()->SetSize({1.6f, 1.2f, 3.6f});
    leader->AddComponent<Statistics>();
    Seconds(1);
    for (Car_Controller* car : {&plain, &alone, &follower}) {
        car->gameObject().AddComponent<Statistics>();
        // The computer driver is switched off so that the throttle set here stays in force and the
        // three cars differ only in their slipstream.
        car->GetComponent<OpponentControl>()->SetEnabled(false);
        car->controllable = true;
        car->enableNitro = false;
        car->enableSlipstream = car != &plain;
        car->motorInput = 1;
        car->rigid->SetVelocity(car->transform().forward() * (45 / car->SpeedFactor()));
    }
    for (int i = 0; i < 75; ++i) {
        // Moved before every step to keep the gap at 8 m. A leader left standing would soon be
        // reached by the follower, which starts at 45 mph.
        leader->transform().SetPosition(follower.transform().position() + Vector3{0, 0.75f, 8});
        Steps(1);
    }
    const auto metresPerSecond = [](const Car_Controller& car) { return car.rigid->velocity().magnitude(); };
    EXPECT_NEAR(metresPerSecond(alone), metresPerSecond(plain), 0.3f);
    // 2.5 m/s² for 1.5 s
    EXPECT_GT(metresPerSecond(follower), metresPerSecond(plain) + 3);
}
