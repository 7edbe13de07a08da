/*
 * Exercises a computer racer's driving logic by calling its physics and trigger callbacks directly
 * and then reading the inputs it writes to the car. The fixture builds the racer, and a test sets
 * a few public fields, such as speed or target pose, runs a driving step and compares the result.
 * Random draws are checked against their ranges or taken out of play with the Hard preset or a
 * nitro probability of 0 or 1. Zones and bumps are passed in as hand-made colliders and contacts,
 * so no physical contact has to occur.
 */
#include <cmath>

#include "platform/core/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "race/Statistics.h"
#include "tests/support/LogCapture.h"
#include "tests/vehicles/VehicleFixture.h"
#include "vehicles/Brakezone.h"
#include "vehicles/OpponentControl.h"

namespace {
using Difficulty = OpponentControl::AiDifficulty;

// A computer racer standing at the origin facing +Z, with a route target ahead. Without a race
// manager its Statistics stay idle, so the target is placed by hand.
class OpponentControlTest : public VehicleFixture {
protected:
    OpponentControlTest() {
        // The target is assigned before the single step, so the racer already has one 20 m ahead
        // when it first runs.
        Ground();
        car = &Car();
        stats = car->gameObject().AddComponent<Statistics>();
        target = scene().CreateObject("Target");
        target->transform().SetPosition({0, 0, 20});
        stats->target = target;
        Steps(1);
        ai = car->GetComponent<OpponentControl>();
    }
    // One driving step with the vehicle's readings set.
    void Drive(float speed) {
        // FixedUpdate is called directly, without a physics step, so the speed written here is the
        // one the driving code sees.
        car->currentSpeed = speed;
        ai->FixedUpdate();
    }

    Car_Controller* car;
    Statistics* stats;
    Object* target;
    OpponentControl* ai = nullptr;
};
}  // namespace

TEST_F(OpponentControlTest, PresetsSetGainsAndDrawFluctuationAndNitroChanceInTheirRanges) {
    struct Case {
        Difficulty difficulty;
        float gain;
        float wanderMin, wanderMax;
        float nitroMin, nitroMax;
    };
    const Case cases[] = {
        {Difficulty::Easy, 0.5f, 0.5f, 0.75f, 0, 0.25f},
        {Difficulty::Meduim, 0.8f, 0.1f, 0.25f, 0.25f, 0.75f},
        {Difficulty::Hard, 1.0f, 0, 0, 0.5f, 1.0f},
    };
    // Wander and nitro chance are drawn anew on each call, so a preset is applied twenty times; a
    // single draw could land inside the range by luck.
    for (const Case& c : cases)
        for (int draw = 0; draw < 20; ++draw) {
            ai->SetDifficulty(c.difficulty);
            EXPECT_EQ(ai->difficulty, c.difficulty);
            EXPECT_FLOAT_EQ(ai->accelerationSensitivity, c.gain);
            EXPECT_FLOAT_EQ(ai->brakeSensitivity, c.gain);
            EXPECT_GE(ai->accelerationWander, c.wanderMin);
            EXPECT_LE(ai->accelerationWander, c.wanderMax);
            EXPECT_GE(ai->nitroProbability, c.nitroMin);
            EXPECT_LE(ai->nitroProbability, c.nitroMax);
        }

    // No preset yields a gain of 0.123 or a wander of 0.321, so a write by the Custom choice would
    // show. The difficulty is still Hard from the last case above.
    ai->accelerationSensitivity = 0.123f;
    ai->accelerationWander = 0.321f;
    ai->nitroProbability = 0.9f;
    ai->SetDifficulty(Difficulty::Custom);
    EXPECT_EQ(ai->difficulty, Difficulty::Hard);  // not even the stored difficulty changes
    EXPECT_FLOAT_EQ(ai->accelerationSensitivity, 0.123f);
    EXPECT_FLOAT_EQ(ai->accelerationWander, 0.321f);
    EXPECT_FLOAT_EQ(ai->nitroProbability, 0.9f);
}

TEST_F(OpponentControlTest, StartAppliesItsOwnDifficultyAndDrawsItsRates) {
    EXPECT_EQ(ai->difficulty, Difficulty::Meduim);  // the factory's default
    EXPECT_FLOAT_EQ(ai->accelerationSensitivity, 0.8f);
    EXPECT_GE(ai->wanderRate, 0.01f);
    EXPECT_LE(ai->wanderRate, 0.25f);
    EXPECT_GE(ai->accelerationFluctationRate, 0.1f);
    EXPECT_LE(ai->accelerationFluctationRate, 1.0f);
    EXPECT_GE(ai->randomValue, 0);
    EXPECT_LE(ai->randomValue, 100);
}

TEST_F(OpponentControlTest, RequiredSpeedFallsToTheCautionShareAtFortyFiveDegreesOrWhenSpinning) {
    // The share falls linearly from 1 at 0 degrees to 0.3 at 45: 22.5 degrees is halfway, so 1 -
    // 0.5 × 0.7 = 0.65. Spin is turned into an angle by cautionAmount: 1.5 rad/s × 30 = 45 gives
    // 0.3, and 0.75 × 30 = 22.5 gives 0.65. Larger angles stay at 0.3.
    ai->cautionSpeed = 0.3f;
    ai->cautionAngle = 45;
    ai->cautionAmount = 30;
    struct Case {
        float bend;  // degrees between the route and the heading
        float spin;  // rad/s
        float share; // of the top speed
    };
    const Case cases[] = {{0, 0, 1}, {22.5f, 0, 0.65f}, {45, 0, 0.3f}, {90, 0, 0.3f}, {0, 1.5f, 0.3f}, {0, 0.75f, 0.65f}};
    for (const Case& c : cases) {
        // Just the target's rotation changes, not its place: the bend is read from the way the
        // target faces.
        target->transform().SetRotation(Quaternion::Euler(0, c.bend, 0));
        car->rigid->SetAngularVelocity({0, c.spin, 0});
        Drive(0);
        EXPECT_NEAR(ai->requiredSpeed, car->topSpeed * c.share, 1e-3f) << c.bend << " " << c.spin;
    }
}

TEST_F(OpponentControlTest, SpeedErrorBecomesThrottleOrBrakeAndTheTargetSideBecomesSteering) {
    ai->SetDifficulty(Difficulty::Hard);  // no fluctuation, full gains
    struct Case {
        float speed;
        Vector3 targetAt;
        float motor, brake;
        int steerSign;
    };
    // The target is not rotated in this test, so no bend lowers the required speed below the top
    // speed.
    const float top = car->topSpeed;
    // The shortfall in speed times the gain of 1 is the throttle, clamped to 1: 0.25 below gives
    // 0.25, and standing still gives 1. An excess goes to the brake in the same way, 0.5 above
    // giving 0.5 and 30 above giving 1.
    const Case cases[] = {
        {0, {5, 0, 20}, 1, 0, 1},
        {top - 0.25f, {-5, 0, 20}, 0.25f, 0, -1},
        {top + 0.5f, {0, 0, 20}, 0, 0.5f, 0},
        {top + 30, {5, 0, 20}, 0, 1, 1},
    };
    for (const Case& c : cases) {
        target->transform().SetPosition(c.targetAt);
        Drive(c.speed);
        EXPECT_NEAR(car->motorInput, c.motor, 1e-4f) << c.speed;
        EXPECT_NEAR(car->brakeInput, c.brake, 1e-4f) << c.speed;
        EXPECT_EQ(car->handbrakeInput, 0);
        if (c.steerSign == 0)
            EXPECT_NEAR(car->steerInput, 0, 0.02f);  // the wander only
        else
            EXPECT_EQ(car->steerInput > 0 ? 1 : -1, c.steerSign) << c.speed;
    }
}

TEST_F(OpponentControlTest, TheWanderStaysWithinAThirdOfAMetre) {
    float widest = 0;
    for (int i = 0; i < 2000; ++i) {
        Steps(1);
        ai->FixedUpdate();
        // The target lies straight ahead along z, so sideways wander shows up in x.
        widest = std::max(widest, std::fabs(ai->offsetTargetPos.x - target->transform().position().x));
    }
    // The bound is a tenth of maxWanderDistance plus 5% slack. The check after it rules out a
    // wander that is simply switched off.
    EXPECT_LE(widest, ai->maxWanderDistance * 0.1f * 1.05f);
    EXPECT_GT(widest, 0.0f);
}

TEST_F(OpponentControlTest, InABrakeZoneOrKnockedOutTheTopSpeedIsTheZonesSpeed) {
    Object* zone = scene().CreateObject("Zone");
    auto* box = zone->AddComponent<BoxCollider>();
    zone->AddComponent<Brakezone>()->targetSpeed = 35;
    LogCapture log;
    ai->OnTriggerStay(*box);
    Drive(0);
    EXPECT_TRUE(ai->brakezone);
    EXPECT_FLOAT_EQ(ai->topSpeed, 35);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "BreakZone"));  // a developer's trace, not an error
    // Leaving lifts the cap at the next driving step but does not forget the zone's speed, which
    // the knocked-out case below relies on.
    ai->OnTriggerExit(*box);
    Drive(0);
    EXPECT_FLOAT_EQ(ai->topSpeed, car->topSpeed);
    stats->knockedOut = true;
    Drive(0);
    EXPECT_FLOAT_EQ(ai->topSpeed, 35);  // the last zone's speed
}

TEST_F(OpponentControlTest, ANitroZoneFiresFiveSecondsOfNitroUnlessKnockedOutOrAlreadyBurning) {
    Object* zone = scene().CreateObject("Nitro");
    zone->SetTag("NitroTrigger");
    auto* trigger = zone->AddComponent<BoxCollider>();
    trigger->SetIsTrigger(true);
    ai->nitroProbability = 1;

    ai->OnTriggerEnter(*trigger);
    EXPECT_TRUE(car->usingNitro);
    // 4.9 s and then 5.1 s bracket the end of the five-second burst.
    Seconds(4.9);
    EXPECT_TRUE(car->usingNitro);
    Seconds(0.2);
    EXPECT_FALSE(car->usingNitro);

    car->usingNitro = true;  // somebody else's burst
    // With nitro already on, the trigger must start nothing: once the flag is cleared by hand it
    // stays clear for 6 s, longer than a burst.
    ai->OnTriggerEnter(*trigger);
    car->usingNitro = false;
    Seconds(6);
    EXPECT_FALSE(car->usingNitro);

    stats->knockedOut = true;
    ai->OnTriggerEnter(*trigger);
    EXPECT_FALSE(car->usingNitro);

    stats->knockedOut = false;
    ai->nitroProbability = 0;
    for (int i = 0; i < 20; ++i) ai->OnTriggerEnter(*trigger);
    EXPECT_FALSE(car->usingNitro);
}

TEST_F(OpponentControlTest, BumpingARacerFromBehindStartsOneOvertakeOfAtMostFiveSeconds) {
    Car_Controller& other = Car({1, 0.1f, 4});  // ahead, a little to the right
    other.gameObject().AddComponent<Statistics>();
    Car_Controller& follower = Car({0, 0.1f, -6});  // behind us
    follower.gameObject().AddComponent<Statistics>();
    Steps(1);
    auto bump = [&](Car_Controller& by) {
        Collision c;
        // No contact point is filled in, so who is ahead and on which side has to come from the
        // vehicles' positions.
        c.collider = by.GetComponent<BoxCollider>();
        ai->OnCollisionEnter(c);
    };

    bump(follower);  // a racer behind: no overtake
    EXPECT_FALSE(ai->overtakeNow);

    bump(other);
    EXPECT_TRUE(ai->overtakeNow);
    EXPECT_EQ(ai->aiState, OpponentControl::AiState::Overtaking);
    EXPECT_FLOAT_EQ(ai->avoidOffset, -ai->overtakeStrength);  // away from the racer on the right
    Seconds(3);
    // A restart would drop the counter back below this value, and the 2.1 s further down would
    // then not reach the five-second end; without one, 3 + 2.1 s is just past it.
    const float counter = ai->overtakeCounter;
    bump(other);  // a second bump does not restart it
    Steps(1);
    EXPECT_GT(ai->overtakeCounter, counter);
    Seconds(2.1);
    EXPECT_FALSE(ai->overtakeNow);
    EXPECT_EQ(ai->aiState, OpponentControl::AiState::FollowingPath);
    EXPECT_EQ(ai->overtakeCounter, 0);
}

TEST_F(OpponentControlTest, AnOvertakeEndsWhenTheOtherRacerIsFarBehindOrFarAway) {
    Car_Controller& other = Car({-1, 0.1f, 4});
    other.gameObject().AddComponent<Statistics>();
    Steps(1);
    Collision c;
    c.collider = other.GetComponent<BoxCollider>();
    ai->OnCollisionEnter(c);
    ASSERT_TRUE(ai->overtakeNow);
    EXPECT_FLOAT_EQ(ai->avoidOffset, ai->overtakeStrength);  // racer on the left: pull out right
    // Raising the racer leaves it ahead at z = 4, so distance alone ends the overtake, long before
    // the five seconds are up.
    other.transform().SetPosition({0, 50, 4});                // 20 m and more away
    Steps(2);
    EXPECT_FALSE(ai->overtakeNow);
}
