/*
 * Checks the tilt that stands in for a phone's accelerometer, first on a TiltEmulator alone and
 * then through a whole InputSystem with keys and stick. The tilt moves towards the wanted value by
 * a limited step per update, so the expected numbers depend on the deltas passed and on the calls
 * before them.
 */
#include "platform/input/TiltEmulator.h"

#include <limits>

#include "platform/input/Input.h"
#include "tests/input/InputFixture.h"

namespace {
constexpr double kTenth = 0.1;

void ExpectOneG(const Vector3& a) { EXPECT_NEAR(a.magnitude(), 1.0f, 1e-5f); }

TEST(TiltEmulator, RollsTowardsTheWantedTiltAtItsRateAndReadsLikeAPhone) {
    TiltEmulator tilt;
    EXPECT_EQ(tilt.acceleration(), Vector3(0, 0, -1));
    // The tilt moves 3 per second, so 0.3 for each step of 0.1. The fourth step would reach 1.2
    // but stops at the wanted 1.
    const float expected[] = {0.3f, 0.6f, 0.9f, 1.0f};
    for (float x : expected) {
        const Vector3 a = tilt.Update(1, 0.1f);
        EXPECT_NEAR(a.x, x, 1e-5f);
        EXPECT_EQ(a.y, 0);
        EXPECT_LE(a.z, 0);
        ExpectOneG(a);
    }
    // One step back from 1.0 is 1.0 - 0.3 = 0.7, however far away the new target is.
    EXPECT_NEAR(tilt.Update(-0.5f, 0.1f).x, 0.7f, 1e-5f) << "no snap: a hand rolls back through level";
}

TEST(TiltEmulator, ClampsItsInputsAndScalesFullTilt) {
    TiltEmulator tilt;
    tilt.maxTilt = 0.5f;
    // -7 is limited to -1 and then scaled by maxTilt to -0.5. A delta of 1 is long enough to get
    // there in one update.
    EXPECT_NEAR(tilt.Update(-7, 1).x, -0.5f, 1e-6f);
    ExpectOneG(tilt.acceleration());
    // A NaN input counts as level, so the tilt returns to 0 instead of becoming NaN itself.
    EXPECT_NEAR(tilt.Update(std::numeric_limits<float>::quiet_NaN(), 1).x, 0, 1e-6f);
    EXPECT_NEAR(tilt.Update(1, -1).x, 0, 1e-6f) << "a negative delta does not move it";
}

using TiltEmulation = InputTest;

TEST_F(TiltEmulation, TheSteeringKeysAndTheLeftStickTiltTheDesktopPhone) {
    input.SetTiltEmulation(true);
    feed().SetAcceleration({0.9f, 0, -0.4f});  // a real sensor's reading is overridden
    feed().KeyDown(KeyCode::RightArrow);
    Frame(kTenth);
    EXPECT_NEAR(Input::acceleration().x, 0.3f, 1e-5f);
    Frames(4, kTenth);
    EXPECT_NEAR(Input::acceleration().x, 1.0f, 1e-5f);
    feed().KeyUp(KeyCode::RightArrow);
    // Two frames without a key roll back by 2 * 0.3, from 1.0 to 0.4.
    Frames(2, kTenth);
    EXPECT_NEAR(Input::acceleration().x, 0.4f, 1e-5f);

    feed().ControllerAxis(GamepadAxis::LeftStickX, -1);
    // From 0.4 to -1 is 1.4, which takes five frames at 0.3 each, so ten are enough to settle.
    Frames(10, kTenth);
    EXPECT_NEAR(Input::acceleration().x, -1.0f, 1e-5f);
    feed().ControllerAxis(GamepadAxis::LeftStickX, 0);
    feed().KeyDown(KeyCode::A);
    feed().KeyDown(KeyCode::D);
    Frames(10, kTenth);
    EXPECT_EQ(Input::acceleration(), Vector3(0, 0, -1)) << "both directions held: level";
}

TEST_F(TiltEmulation, OffTheSensorsReadingPassesThrough) {
    feed().KeyDown(KeyCode::RightArrow);
    feed().SetAcceleration({-0.25f, 0.1f, -0.96f});
    Frame(kTenth);
    EXPECT_EQ(Input::acceleration(), Vector3(-0.25f, 0.1f, -0.96f));
}
}  // namespace
