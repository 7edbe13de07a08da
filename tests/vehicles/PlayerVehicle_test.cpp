/*
 * Tests the rickshaw's vehicle model at three levels: a body without wheels, the complete rickshaw
 * in the air or on a street, and crashes into a wall. The first tests set velocity, gear and
 * pedals by hand and run single physics steps, so one rule at a time can be held against exact
 * numbers. The street tests let the vehicle settle, start the race through the camera and drive
 * for seconds, so they compare against ranges. The order settle, start, throttle matters there,
 * because a throttle held before the start does not move the vehicle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/VehicleTuning.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/WheelCollider.h"
#include "tests/vehicles/PlayerVehicleFixture.h"
#include "platform/render/ParticleEmitter.h"
#include "race/RacerVehicle.h"
#include "vehicles/CarFactory.h"
#include "vehicles/VehicleDamage.h"
#include "vehicles/VehicleLamp.h"

namespace {
// Divide by it to turn a wanted speed into a body velocity, multiply to go back: 81 is 30 m/s.
constexpr float kSpeedUnit = 2.7f;  // speed = m/s × 2.7

// A vehicle model with a body but no wheels: the gearbox, the input and the slip rules alone.
class BareVehicleTest : public PlayerVehicleTest {
protected:
    VehicleControl* Bare(bool automatic = true) {
        Object* root = scene().CreateObject("Bare");
        root->SetTag("Player");
        body = root->AddComponent<Rigidbody>();
        body->SetMass(300);
        // With gravity and drag off, and no wheels to push, the body keeps the velocity that
        // StepAt gives it.
        body->SetUseGravity(false);
        body->SetDrag(0);
        VehicleControl* car = root->AddComponent<VehicleControl>();
        car->carSetting.automaticGear = automatic;
        car->carWheels.wheels.backWheelDrive = true;
        // Without activeControl the pedals, brake and shift are not taken over. Touch mode lets a
        // test write the pedal fields directly, with no camera and no race start needed.
        car->activeControl = true;
        car->controlMode = ControlMode::touch;
        Frame();  // Start
        return car;
    }
    // One physics step with the body moving forward at `speed` (speed units).
    void StepAt(float speed) {
        // The velocity is set anew on each call, so calls in a row do not add up.
        body->SetVelocity({0, 0, speed / kSpeedUnit});
        Frame();
    }
    // Null until Bare() has run, so StepAt needs that call first. A second Bare() points it at the
    // new vehicle's body.
    Rigidbody* body = nullptr;
};
}  // namespace

TEST_F(BareVehicleTest, TheManualGearboxGoesThroughNeutralBetweenReverseAndFirst) {
    VehicleControl* car = Bare(false);
    struct Step {
        char op;  // 'U' ShiftUp, 'D' ShiftDown
        int gear;
        // Neutral is a flag on gear 0, not a gear of its own: 0 with the flag is neutral, 0
        // without it is reverse. From first, one shift down therefore gives neutral and a second
        // gives reverse.
        bool neutral;
    };
    // Starts in gear 0 with neutral engaged.
    const std::vector<Step> steps = {
        {'U', 1, false}, {'D', 0, true},  {'D', 0, false}, {'D', 0, false},  // reverse: no lower gear
        {'U', 0, true},  {'U', 1, false}, {'U', 2, false}, {'U', 3, false},
        {'U', 4, false}, {'U', 5, false}, {'U', 5, false},                   // top gear
        {'D', 4, false},
    };
    ASSERT_EQ(car->currentGear, 0);
    ASSERT_TRUE(car->NeutralGear);
    for (size_t i = 0; i < steps.size(); ++i) {
        // Clears the hold-off left by the previous shift, without which the following steps would
        // be ignored.
        car->shiftDelay = 0;
        steps[i].op == 'U' ? car->ShiftUp() : car->ShiftDown();
        EXPECT_EQ(car->currentGear, steps[i].gear) << "step " << i;
        EXPECT_EQ(car->NeutralGear, steps[i].neutral) << "step " << i;
    }
}

TEST_F(BareVehicleTest, AGearChangeHoldsOffTheNextOne) {
    VehicleControl* car = Bare(false);
    car->ShiftUp();  // neutral → first
    ASSERT_EQ(car->currentGear, 1);
    EXPECT_FLOAT_EQ(car->shiftTime, 1.5f);
    car->ShiftUp();  // within a second: ignored
    EXPECT_EQ(car->currentGear, 1);
    // Just past the one-second hold-off but still short of the shiftTime of 1.5, so shiftTime is
    // not what blocks the next shift.
    Seconds(1.05);
    car->ShiftUp();
    EXPECT_EQ(car->currentGear, 2);
    car->ShiftDown();  // a shift up holds off a shift down as well
    EXPECT_EQ(car->currentGear, 2);
}

TEST_F(BareVehicleTest, ASuddenLossOfSpeedLoosensTheTyres) {
    struct Case {
        float lastSpeed, speed, slipBefore, slipAfter;
    };
    const Case cases[] = {
        {60, 0, 0, 4},       // crash: slip = lastSpeed / 15
        {30, 19, 0, 2},      // a loss of 11
        {60, 51, 0, 0},      // a loss of 9 is braking, not a crash
        {200, 0, 12, 12},    // already loose beyond 10: unchanged
    };
    VehicleControl* car = Bare(false);
    car->currentGear = 1;
    car->NeutralGear = false;
    for (const Case& c : cases) {
        // The step compares this value with the body's present speed; the threshold lies between a
        // loss of 9 and one of 11. The slip comes from the speed before the loss, not from the
        // loss itself: 30 down to 19 gives 30 / 15 = 2.
        car->lastSpeed = c.lastSpeed;
        car->slip = c.slipBefore;
        StepAt(c.speed);
        EXPECT_NEAR(car->slip, c.slipAfter, 1e-4f) << c.lastSpeed << " → " << c.speed;
        // The step leaves the present speed behind as the reference for the next one.
        EXPECT_NEAR(car->lastSpeed, c.speed, 1e-3f);
    }
}

TEST_F(BareVehicleTest, CollisionLoosenessDecaysByATenthPerStep) {
    VehicleControl* car = Bare();
    car->slip2 = 0.25f;
    StepAt(0);
    EXPECT_NEAR(car->slip2, 0.15f, 1e-6f);
    // Two more steps would lead from 0.15 to -0.05, so the value must stop at exactly 0.
    StepAt(0);
    StepAt(0);
    EXPECT_EQ(car->slip2, 0);
}

TEST_F(BareVehicleTest, ThePedalsGiveTheForwardPedalFirstThenTheBrakePedal) {
    VehicleControl* car = Bare(false);
    car->currentGear = 1;  // a forward gear: no reverse-pedal inversion
    car->NeutralGear = false;
    struct Case {
        float fwd, back, accel;
    };
    // The brake pedal counts only while the forward pedal is at 0: 0.5 forward with the brake
    // fully down gives 0.5, not -0.5.
    const Case cases[] = {{1, 0, 1}, {0, 0, 0}, {0, -1, -1}, {0.5f, -1, 0.5f}};
    for (const Case& c : cases) {
        car->accelFwd = c.fwd;
        car->accelBack = c.back;
        StepAt(20);
        EXPECT_FLOAT_EQ(car->accel, c.accel) << c.fwd << ", " << c.back;
    }
}

TEST_F(BareVehicleTest, WithoutActiveControlNothingIsRead) {
    VehicleControl* car = Bare();
    car->activeControl = false;
    // The pedal, brake and shift are all set, and the step must ignore the first and reset the
    // other two to false, not just leave them unread.
    car->accelFwd = 1;
    car->brake = true;
    car->shift = true;
    StepAt(0);
    EXPECT_EQ(car->accel, 0);
    EXPECT_FALSE(car->brake);
    EXPECT_FALSE(car->shift);
}

TEST_F(BareVehicleTest, TouchSteeringFollowsTheTiltOnlyAtMostPointZeroSevenPerStep) {
    VehicleControl* car = Bare();
    camera = scene().CreateObject("PlayerCamera")->AddComponent<VehicleCamera>();
    Frame();
    ASSERT_EQ(camera->carScript.get(), car);
    camera->CarSteer(-0.9f);  // ignored in touch mode: the next step reads the tilt
    input.feed().SetAcceleration({1, 0, -1});
    // Full tilt asks for 1, and steerAmount holds that target at once, while steer itself climbs
    // towards it by 0.07 a step.
    const float expected[] = {0.07f, 0.14f, 0.21f};
    for (float e : expected) {
        StepAt(0);
        EXPECT_NEAR(car->steer, e, 1e-5f);
        EXPECT_FLOAT_EQ(car->steerAmount, 1);
    }
    // From 0.21 the new target is 0.01 away, less than one step of 0.07, so the steering lands on
    // it and does not overshoot to 0.14.
    input.feed().SetAcceleration({0.2f, 0, -1});
    StepAt(0);
    EXPECT_NEAR(car->steer, 0.2f, 1e-5f);  // within one step's reach: exactly there
}

TEST_F(BareVehicleTest, KeyboardControlWaitsForTheRaceStart) {
    VehicleControl* car = Bare();
    car->controlMode = ControlMode::simple;
    camera = scene().CreateObject("PlayerCamera")->AddComponent<VehicleCamera>();
    Frame();
    car->controlMode = ControlMode::simple;  // the camera switched it to touch
    car->currentGear = 1;
    input.feed().KeyDown(KeyCode::UpArrow);
    input.feed().KeyDown(KeyCode::Space);
    // The keys go down before the start and stay down, so the response after startRace comes from
    // the start and not from a new press.
    Frames(10);
    EXPECT_EQ(car->accel, 0);
    EXPECT_FALSE(car->brake);
    camera->startRace();
    StepAt(20);
    EXPECT_GT(car->accel, 0);
    EXPECT_TRUE(car->brake);
}

TEST_F(BareVehicleTest, TheAutomaticGearboxAndTheReversePedal) {
    struct Case {
        const char* what;
        int gear;
        bool backward;  // Backward already set (reversing)
        float fwd, back, speed;
        int gearAfter;
        float accelAfter;
    };
    // Backward is what turns the pedals round: with it set in gear 0, brake pedal -1 becomes accel
    // 1 and forward pedal 1 becomes accel -1. The speed of 100 limits the first of these, so at 50
    // the brake pedal still drives back and at 110 it stays at -1 and brakes.
    const Case cases[] = {
        {"brake pedal at rest in first shifts into reverse and drives back", 1, false, 0, -1, 0, 0, 1},
        {"forward pedal at rest in reverse shifts into first", 0, true, 1, 0, 0, 1, 1},
        {"brake pedal while reversing below 100 keeps driving back", 0, true, 0, -1, 50, 0, 1},
        {"beyond 100 in reverse the brake pedal brakes", 0, true, 0, -1, 110, 0, -1},
        {"forward pedal while reversing brakes", 0, true, 1, 0, 20, 0, -1},
        {"low engine speed in second shifts down", 2, false, 0, -1, 20, 1, -1},
        {"rolling backwards never set Backward: no inversion", 0, false, 0, -1, 20, 0, -1},
    };
    for (const Case& c : cases) {
        // A new vehicle for each case, so gear, hold-off and Backward from the previous one cannot
        // leak in.
        VehicleControl* car = Bare();
        car->currentGear = c.gear;
        car->Backward = c.backward;
        car->accelFwd = c.fwd;
        car->accelBack = c.back;
        // The body moves along +z even in the reversing cases; gear 0 and Backward are what mark
        // the vehicle as reversing.
        StepAt(c.speed);
        EXPECT_EQ(car->currentGear, c.gearAfter) << c.what;
        EXPECT_FLOAT_EQ(car->accel, c.accelAfter) << c.what;
        Object::Destroy(&car->gameObject());
        Frame();
    }
}

TEST_F(BareVehicleTest, BrakeLampsLightWhileStoppedAndReverseLampsWhileReversing) {
    VehicleControl* car = Bare();
    VehicleLamp* brakeLamp = scene().CreateObject("BrakeLamp", &car->transform())->AddComponent<VehicleLamp>();
    VehicleLamp* reverseLamp = scene().CreateObject("ReverseLamp", &car->transform())->AddComponent<VehicleLamp>();
    // Both lamps start switched off, so a lit one must have been switched on by the vehicle.
    brakeLamp->SetEnabled(false);
    reverseLamp->SetEnabled(false);
    car->carLights.brakeLights = {brakeLamp};
    car->carLights.reverseLights = {reverseLamp};
    // No pedal is pressed: standing still is enough to light the brake lamp.
    for (int i = 0; i < 3; ++i) StepAt(0);
    EXPECT_FLOAT_EQ(brakeLamp->intensity, 1.5f);
    EXPECT_TRUE(brakeLamp->enabled());
    EXPECT_FALSE(reverseLamp->enabled());
    car->currentGear = 0;
    car->Backward = true;
    car->accelBack = -1;  // reversing at speed 10
    // Twenty steps let one lamp reach its full value and the other go out. A lamp whose intensity
    // has reached 0 is also disabled, not left on and dark.
    for (int i = 0; i < 20; ++i) StepAt(10);
    EXPECT_FLOAT_EQ(reverseLamp->intensity, 8);
    EXPECT_FLOAT_EQ(brakeLamp->intensity, 0);  // driving back is not braking
    EXPECT_FALSE(brakeLamp->enabled());
}

// ---- with wheels ----

namespace {
// The rickshaw's tuning with the automatic gearbox off, so that a gear set by a test is not
// changed by the vehicle.
RickshawTuning Manual() {
    RickshawTuning t = VehicleTuning::Rickshaw();
    t.carSetting.automaticGear = false;
    return t;
}
}  // namespace

TEST_F(PlayerVehicleTest, EngineSpeedAbove5500SnapsBackTo5200) {
    // In neutral the engine revs from the throttle: |accel × idleRPM × gears[0]| = 5000.
    struct Case {
        float before, after;
    };
    // Above 5500 the engine speed is set, not eased: 5790 is at 5200 after one step. From 5200 it
    // moves by just 10 towards the throttle's 5000, and at 5000 it stays.
    const Case cases[] = {{5790, 5200}, {5000, 5000}, {5200, 5190}};
    // No street is built, so the wheels touch nothing and the throttle alone decides the engine
    // speed.
    VehicleControl* car = Rickshaw({0, 50, 0}, false, Manual());
    car->controlMode = ControlMode::touch;
    Frame();
    ASSERT_TRUE(car->NeutralGear);
    car->accelFwd = 1;
    for (const Case& c : cases) {
        car->motorRPM = c.before;
        Frame();
        EXPECT_NEAR(car->motorRPM, c.after, 0.5f) << c.before;
    }
}

TEST_F(PlayerVehicleTest, TheNitroBurnsOnlyInSecondOrHigherAbove70) {
    struct Case {
        const char* what;
        bool shift;
        int gear;
        float speed, tank;
        bool burns;
    };
    // The first case meets all the conditions and each of the others breaks a single one, so a
    // failure points at the condition concerned.
    const Case cases[] = {
        {"second gear at 81", true, 2, 81, 100, true},
        {"first gear", true, 1, 81, 100, false},
        {"too slow", true, 3, 65, 100, false},
        {"not requested", false, 3, 100, 100, false},
        {"empty tank", true, 3, 100, 0, false},
    };
    for (const Case& c : cases) {
        VehicleControl* car = Rickshaw({0, 50, 0}, false, Manual());
        car->controlMode = ControlMode::touch;
        Frame();
        car->NeutralGear = false;
        car->currentGear = c.gear;
        // The tank level is held in two fields that must agree after the step, so both are filled
        // alike, and shifmotor is set to match a tank that holds something.
        car->PowerShiftValue = c.tank;
        car->powerShift = c.tank;
        car->shifmotor = c.tank > 0;
        car->shift = c.shift;
        car->motorRPM = 2000;  // no automatic shifting here, but keep the engine in its band
        Body(car).SetVelocity({0, 0, c.speed / kSpeedUnit});
        Frame();
        if (c.burns) {
            // Burning replaces carPower by shiftPower as the torque, and one step takes the tank
            // from 100 to 99.44.
            EXPECT_FLOAT_EQ(car->curTorque, car->carSetting.shiftPower) << c.what;
            // Evaluated per wheel: four times 7 × step time.
            EXPECT_NEAR(car->powerShift, c.tank - 4 * 7 * 0.02f, 1e-3f) << c.what;
            EXPECT_FLOAT_EQ(car->PowerShiftValue, car->powerShift) << c.what;
        } else {
            // Without the burn the normal torque applies, and the tank neither drains nor refills
            // during the step.
            EXPECT_FLOAT_EQ(car->curTorque, car->carSetting.carPower) << c.what;
            EXPECT_FLOAT_EQ(car->PowerShiftValue, c.tank) << c.what;
        }
        Object::Destroy(&car->gameObject());
        Frame();
    }
}

TEST_F(PlayerVehicleTest, AnAirborneVehicleIsPressedDownWith20000NAndStopsSpinning) {
    VehicleControl* car = Rickshaw({0, 50, 0}, false);
    Frame();
    Rigidbody& body = Body(car);
    // Starting from rest, the velocity after one step is the acceleration times 0.02 s: (9.81 +
    // 66.67) × 0.02, about 1.53 m/s downwards.
    body.SetVelocity(Vector3::zero());
    body.SetAngularVelocity({1, 2, 3});
    Frame();
    // Four airborne wheels × 5000 N on 300 kg, with gravity, over one step.
    const float expected = (-9.81f - 20000.0f / 300.0f) * 0.02f;
    EXPECT_NEAR(body.velocity().y, expected, 0.05f);
    // A spin of about 3.7 rad/s is gone after a single step, so it is stopped outright and not
    // slowly damped.
    EXPECT_LT(body.angularVelocity().magnitude(), 1e-3f);
}

TEST_F(PlayerVehicleTest, AFinishedRaceCutsTheMotorAndSilencesTheEngine) {
    Street();
    VehicleControl* car = Rickshaw();
    auto* idle = car->gameObject().AddComponent<AudioSource>();
    // Any volume above 0 will do, so that the silence checked later has to come from the vehicle.
    idle->volume = 0.4f;
    car->carSounds.IdleEngine = idle;
    Settle();
    car->accelFwd = 1;
    Seconds(2);
    ASSERT_GT(car->speed, 10);
    // The throttle is still held at 1, so the zero accel and motor torque come from the finished
    // race alone.
    VehicleCamera::raceCompleted = true;
    Frame();
    EXPECT_EQ(car->currentGear, 0);
    EXPECT_EQ(car->accel, 0);
    EXPECT_EQ(idle->volume, 0);
    for (const VehicleControl::WheelComponent& w : car->wheels) EXPECT_EQ(w.collider->motorTorque, 0);
    const float before = car->speed;
    Seconds(1);
    EXPECT_LT(Body(car).velocity().magnitude() * kSpeedUnit, before);  // coasting
}

// ---- driving on the street ----

TEST_F(PlayerVehicleTest, TheRickshawSettlesOnItsSpringsWithEveryWheelOnTheGround) {
    Street();
    // Placed 0.3 m up, so the vehicle drops first and the springs have a fall to absorb.
    VehicleControl* car = Rickshaw({0, 0.3f, 0});
    Seconds(2);
    Rigidbody& body = Body(car);
    EXPECT_LT(body.velocity().magnitude(), 0.05f);
    for (const VehicleControl::WheelComponent& w : car->wheels) EXPECT_TRUE(w.collider->isGrounded()) << w.wheel->name();
    EXPECT_NEAR(car->transform().up().y, 1, 1e-3f);
    // The root must come to rest within 15 cm of the street's surface, which catches both sinking
    // in and riding too high.
    EXPECT_GT(car->transform().position().y, -0.15f);
    EXPECT_LT(car->transform().position().y, 0.15f);
}

// A speed trap takes every racer in one unit, mph: the rickshaw and a computer car at the same
// speed record the same.
TEST_F(PlayerVehicleTest, ASpeedTrapReadsTheRickshawAndAComputerCarInMph) {
    Street();
    VehicleControl* rickshaw = Rickshaw({0, 0.05f, 0}, false);
    Object* car = scene().CreateObject("Car");
    // 10 m to the side, so the two vehicles do not touch.
    car->transform().SetPosition({10, 0.1f, 0});
    BuildComputerCar(*car, VehicleTuning::ComputerCar());
    Seconds(1);  // on their springs
    for (Object* racer : {&rickshaw->gameObject(), car})
        racer->GetComponent<Rigidbody>()->SetVelocity(racer->transform().forward() * 20);
    Frame();
    // 20 m/s is 44.74 mph. The rickshaw's own speed value would be 20 × 2.7 = 54, more than 9 off,
    // so an unconverted reading fails the tolerance of 1.
    const float mph = 20 * 2.237f;
    EXPECT_NEAR(rickshaw->GetComponent<RacerVehicle>()->TrapSpeed(), mph, 1.0f);
    EXPECT_NEAR(car->GetComponent<RacerVehicle>()->TrapSpeed(), mph, 1.0f);
}

// Holding the on-screen throttle through the countdown does not roll the rickshaw off the grid.
TEST_F(PlayerVehicleTest, AHeldThrottleWaitsForTheStart) {
    Street();
    VehicleControl* car = Rickshaw();
    Seconds(1);  // on its springs; the countdown runs
    // Taken after the second of settling, so movement on the springs does not count as rolling
    // off.
    const Vector3 grid = car->transform().position();
    for (int i = 0; i < 150; ++i) {
        // Written before each frame, so the pedal is down in every one of these 150 steps, 3 s in
        // all.
        car->accelFwd = 1;
        Frame();
    }
    EXPECT_LT(Vector3::Distance(car->transform().position(), grid), 0.1f);
    camera->startRace();
    // The same held pedal must now carry it over 5 m in 2 s, which shows that it stood still
    // before because of the countdown and not because it could not drive.
    for (int i = 0; i < 100; ++i) {
        car->accelFwd = 1;
        Frame();
    }
    EXPECT_GT(Vector3::Distance(car->transform().position(), grid), 5.0f);
}

TEST_F(PlayerVehicleTest, FullThrottleAcceleratesThroughTheGearsUpToTheSpeedLimit) {
    Street();
    VehicleControl* car = Rickshaw();
    Settle();
    car->accelFwd = 1;
    float speedAt3s = 0;
    for (int i = 0; i < 700; ++i) {  // 14 s, well inside the street
        Frame();
        if (i == 150) speedAt3s = car->speed;
    }
    // Read from the vehicle's own settings, so the band of -15 to +10 around it moves along when
    // the limit is retuned.
    const float limit = car->carSetting.LimitForwardSpeed;
    EXPECT_GT(speedAt3s, 30);  // about 45 km/h after 3 s: a quick rickshaw, not a race car
    EXPECT_GE(car->currentGear, 4);
    EXPECT_GT(car->speed, limit - 15);
    EXPECT_LT(car->speed, limit + 10);
    EXPECT_LT(std::fabs(car->transform().position().x), 2.0f);  // straight on
    EXPECT_NEAR(car->transform().up().y, 1, 0.01f);
}

TEST_F(PlayerVehicleTest, TheBrakePedalStopsTheRickshawAndThenDrivesItBackwards) {
    Street();
    VehicleControl* car = Rickshaw();
    Settle();
    car->accelFwd = 1;
    Seconds(5);
    ASSERT_GT(car->speed, 55);
    // The forward pedal takes precedence over the brake pedal, so it has to go back to 0 before
    // the brake can act.
    car->accelFwd = 0;
    car->accelBack = -1;
    const float startZ = car->transform().position().z;
    int steps = 0;
    // The cap of 500 steps, 10 s, ends the loop if the vehicle does not stop; the check for under
    // 4 s then fails.
    while (car->speed > 1 && steps < 500) {
        Frame();
        ++steps;
    }
    EXPECT_LT(steps * 0.02f, 4.0f);
    EXPECT_LT(car->transform().position().z - startZ, 60);
    // Held on: reverse, driving backwards no faster than the backward limit.
    const float stopZ = car->transform().position().z;
    Seconds(4);
    EXPECT_EQ(car->currentGear, 0);
    EXPECT_LT(car->transform().position().z, stopZ - 3);
    EXPECT_LT(car->speed, car->carSetting.LimitBackwardSpeed + 5);
    EXPECT_GT(car->transform().forward().z, 0.95f);  // backwards, not turned round
}

TEST_F(PlayerVehicleTest, TiltingRightTurnsRight) {
    Street();
    VehicleControl* car = Rickshaw();
    Settle();
    car->accelFwd = 1;
    Seconds(2);
    // The tilt stays as fed until it is changed, so one call steers for the whole 2 s.
    input.feed().SetAcceleration({0.6f, 0, -1});
    Seconds(2);
    const Vector3 heading = car->transform().forward();
    EXPECT_GT(heading.x, 0.3f);  // turned towards +x (right)
    EXPECT_NEAR(car->transform().up().y, 1, 0.1f);  // and stayed upright
}

TEST_F(PlayerVehicleTest, DriftingOnLooseGroundFillsTheNitroButNotOnTheStreet) {
    // The two rounds differ in the ground's tag alone, so a difference in the tank comes from the
    // surface.
    for (const char* tag : {"Grass", "street"}) {
        Object* ground = Street();
        ground->SetTag(tag);
        VehicleControl* car = Rickshaw();
        Settle();
        car->accelFwd = 1;
        Seconds(4);
        ASSERT_GT(car->speed, 40) << tag;
        // Full tilt together with the handbrake at a speed above 40 is what brings about the
        // drift.
        input.feed().SetAcceleration({1, 0, -1});
        camera->CarHandBrake(true);
        Seconds(1.5);
        if (std::string(tag) == "Grass")
            EXPECT_GT(car->PowerShiftValue, 1) << tag;
        else
            EXPECT_EQ(car->PowerShiftValue, 0) << tag;
        // Vehicle, camera and ground all go and the tilt is levelled, so the second round starts
        // like the first. The next Rickshaw() call then stores its new camera in the fixture.
        Object::Destroy(&car->gameObject());
        Object::Destroy(&camera->gameObject());
        Object::Destroy(ground);
        input.feed().SetAcceleration({0, 0, -1});
        Frame();
    }
}

// ---- crashes ----

namespace {
// Pointers to components on the vehicle and its child object, usable as long as the vehicle
// exists.
struct Crash {
    VehicleDamage* damage;
    AudioSource* sound;
    ParticleEmitter* sparks;
};
}  // namespace

class CrashTest : public PlayerVehicleTest {
protected:
    Crash IntoAWall(VehicleControl* car) {
        Object* wall = scene().CreateObject("Wall");
        // The wall is 1 m thick and centred at z = 30, so its near face is at 29.5, straight ahead
        // of a vehicle starting at the origin.
        wall->transform().SetPosition({0, 1, 30});
        wall->AddComponent<BoxCollider>()->SetSize({20, 2, 1});
        Crash c{car->GetComponent<VehicleDamage>(), car->gameObject().AddComponent<AudioSource>(), nullptr};
        // Fifty samples at 100 per second last half a second. They are all zero, since playing
        // time and volume are checked and not the sound itself.
        c.sound->clip = std::make_shared<AudioClip>(AudioClip{"Crash", 100, std::vector<float>(50, 0.0f)});
        c.damage->crashSound = c.sound;
        Object* sparks = scene().CreateObject("Sparks", &car->transform());
        c.sparks = sparks->AddComponent<ParticleEmitter>();
        // Otherwise sparks already playing at the start could pass for a crash.
        c.sparks->playOnAwake = false;
        c.damage->contactSparkeList = {c.sparks};
        return c;
    }
};

TEST_F(CrashTest, AHardHitPlaysTheCrashSoundAndStartsSparksAtTheContact) {
    Street();
    VehicleControl* car = Rickshaw();
    const Crash c = IntoAWall(car);
    Settle();
    car->accelFwd = 1;
    bool played = false;
    // Stops at the first frame with sound, so the volume and strength compared below belong to the
    // same hit. The cap of 400 steps is 8 s.
    for (int i = 0; i < 400 && !played; ++i) {
        Frame();
        played = c.sound->isPlaying();
    }
    ASSERT_TRUE(played);
    EXPECT_GT(c.sound->volume, 0.01f);  // strength / 200
    // Compared with the strength recorded for this very hit; a strength of 50 would give a volume
    // of 0.25.
    EXPECT_NEAR(c.sound->volume, c.damage->lastImpactStrength / 200, 1e-5f);
    EXPECT_TRUE(c.sparks->isPlaying());
    EXPECT_NEAR(c.sparks->transform().position().z, 29.5f, 0.6f);  // at the wall's face
    Seconds(1);
    EXPECT_FALSE(c.sound->isPlaying());  // the half-second clip has played out
}

TEST_F(CrashTest, AfterTheRaceNoCrashIsHeard) {
    Street();
    VehicleControl* car = Rickshaw();
    const Crash c = IntoAWall(car);
    Settle();
    car->accelFwd = 1;
    Seconds(3);
    // The race has to end before the impact, so the vehicle must still be short of the wall's face
    // at 29.5.
    ASSERT_LT(car->transform().position().z, 25);
    VehicleCamera::raceCompleted = true;  // coasting on into the wall with the race over
    Seconds(3);
    EXPECT_GT(car->transform().position().z, 25);  // it did reach the wall
    // The volume is still what the source started with; a crash that was heard would have written
    // strength / 200 over it.
    EXPECT_EQ(c.sound->volume, 1);
    EXPECT_FALSE(c.sound->isPlaying());
    EXPECT_FALSE(c.sparks->isPlaying());
}
