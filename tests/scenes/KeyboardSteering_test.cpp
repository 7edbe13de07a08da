#include <gtest/gtest.h>

#include <cmath>

#include "common/SceneNames.h"
#include "platform/core/MathUtil.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Prefs.h"
#include "profile/ProfileKeys.h"
#include "race/Korvani_RaceManager.h"
#include "scenes/GameScenes.h"
#include "tests/scenes/TrackFixture.h"

namespace {
// The player's rickshaw alone on the first track's start straight, driven from the keyboard as
// on a desktop: the input layer emulating the phone's tilt, the race's controls taking the keys.
class KeyboardSteeringTest : public TrackFixture {
protected:
    KeyboardSteeringTest() {
        GameScenes::Register(runtime.scenes(), runtime.resources());
        input.SetTiltEmulation(true);
    }
    void Frame() {
        input.BeginFrame(kStep);
        Step();
    }
    void Frames(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5); i < n; ++i) Frame();
    }
    // A fresh race, Up held until the speed is reached and on.
    Object& RollingAt(float kmh) {
        Prefs::SetInt(ProfileKeys::Opponents, 0);
        EXPECT_TRUE(runtime.scenes().LoadSceneNow(SceneNames::Track(1)));
        Step();
        Korvani_RaceManager::instance->Countdown(0);
        Frames(6);
        Object& player = *scene().FindWithTag("Player");
        const Rigidbody& body = *player.GetComponent<Rigidbody>();
        input.feed().KeyDown(KeyCode::UpArrow);
        for (int i = 0; i < 1500 && body.velocity().magnitude() * 3.6f < kmh; ++i) Frame();
        return player;
    }
    // Degrees turned for the Right key held `seconds` under throttle, `after` seconds later.
    float Turn(float kmh, double seconds, double after) {
        Object& player = RollingAt(kmh);
        const float before = player.transform().eulerAngles().y;
        input.feed().KeyDown(KeyCode::RightArrow);
        Frames(seconds);
        input.feed().KeyUp(KeyCode::RightArrow);
        Frames(after);
        input.feed().KeyUp(KeyCode::UpArrow);
        return std::fabs(MathUtil::DeltaAngle(before, player.transform().eulerAngles().y));
    }

    InputSystem input;
};
}  // namespace

// A tap is a small correction, smaller the faster the rickshaw goes; a key held for half a
// second still takes a bend.
TEST_F(KeyboardSteeringTest, ATapIsASmallCorrectionAndAHeldKeyTakesABend) {
    for (double tap : {0.1, 0.2}) {
        float slower = 1e9f;
        for (float kmh : {20.0f, 35.0f, 50.0f}) {
            const float turned = Turn(kmh, tap, 1.5);
            EXPECT_LT(turned, tap < 0.15 ? 2.5f : 6.0f) << tap << " s at " << kmh << " km/h";
            EXPECT_LE(turned, slower + 0.5f) << tap << " s at " << kmh << " km/h";
            slower = turned;
        }
    }
    const float held = Turn(25, 0.6, 0.4);
    EXPECT_GT(held, 15);
}
