/*
 * Plays scripted input into an input system and checks that it arrives in the scheduled frames and
 * repeats identically. For each frame the script hands its events to the feed, and the frame must
 * begin afterwards for the readings to include them. The repeat test turns what can be read in a
 * frame into text and compares two whole runs, while the schedule test steps through chosen frames
 * and looks at single readings.
 */
#include "platform/input/InputScript.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"

namespace {
// Everything a game could read in one frame, as text.
std::string Snapshot() {
    // The buffer is reused for one piece at a time and snprintf cuts off what does not fit, so the
    // touches are appended to the string one by one. Axis values are compared to six decimals.
    char line[256];
    std::snprintf(line, sizeof line, "W%d%d%d Sp%d%d%d H%.6f V%.6f MX%.6f RT%.6f T%d acc%.3f,%.3f,%.3f",
                  Input::GetKey(KeyCode::W), Input::GetKeyDown(KeyCode::W), Input::GetKeyUp(KeyCode::W),
                  Input::GetKey(KeyCode::Space), Input::GetKeyDown(KeyCode::Space), Input::GetKeyUp(KeyCode::Space),
                  Input::GetAxis("Horizontal"), Input::GetAxis("Vertical"), Input::GetAxis("Mouse X"),
                  Input::GetAxis("RT"), Input::touchCount(), Input::acceleration().x, Input::acceleration().y,
                  Input::acceleration().z);
    std::string out = line;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        std::snprintf(line, sizeof line, " [%d %d %.1f,%.1f]", t.fingerId, static_cast<int>(t.phase), t.position.x,
                      t.position.y);
        out += line;
    }
    return out;
}

InputScript ALap() {
    InputScript script;
    script.ConnectController(0, "Pad")
        .Hold(KeyCode::W, 2, 40)
        .HoldAxis(GamepadAxis::LeftStickX, -0.6f, 10, 25)
        .HoldAxis(GamepadAxis::RightTrigger, 1, 30, 31)
        .Press(12, KeyCode::Space)
        .Release(12, KeyCode::Space)
        .HoldTouch(0, {100, 50}, 5, 9)
        .MoveTouch(7, 0, {120, 60})
        .MoveMouse(1, {10, 10})
        .MoveMouse(3, {40, 10})
        .Tilt(20, {0.2f, 0, -0.98f});
    return script;
}

std::vector<std::string> RunScript(const InputScript& script, int frames) {
    // A new system for each run means that no held key or ramp carries over, so a difference
    // between runs would come from the script or its processing.
    InputSystem system;
    std::vector<std::string> states;
    for (int frame = 0; frame < frames; ++frame) {
        script.Feed(static_cast<std::uint64_t>(frame), system.feed());
        system.BeginFrame(1.0 / 60);
        states.push_back(Snapshot());
    }
    return states;
}

TEST(InputScript, RunTwiceGivesTheSameInputFrameByFrame) {
    const InputScript script = ALap();
    EXPECT_EQ(script.length(), 41u);
    // 45 frames run past the script's end, so the frames without any events are compared as well.
    const std::vector<std::string> first = RunScript(script, 45);
    const std::vector<std::string> second = RunScript(script, 45);
    EXPECT_EQ(first, second);
    // By frame 3 the W key is held and the mouse has moved. Two runs that read nothing at all
    // would otherwise be equal too.
    EXPECT_NE(first[1], first[3]) << "the run is not trivially constant";
}

TEST(InputScript, EventsLandInTheFramesTheyAreScheduledFor) {
    const InputScript script = ALap();
    InputSystem system;
    auto frame = [&](std::uint64_t n) {
        script.Feed(n, system.feed());
        system.BeginFrame(1.0 / 60);
    };
    // Frames are fed one after another without gaps, because held keys and the mouse position
    // build on what earlier frames fed.
    for (std::uint64_t n = 0; n < 2; ++n) frame(n);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    frame(2);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_EQ(Input::GetJoystickNames(), std::vector<std::string>{"Pad"});
    frame(3);
    // The mouse goes from x 10 in frame 1 to 40 in frame 3: 30 scaled by 0.1.
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 3, 1e-5f);
    for (std::uint64_t n = 4; n < 10; ++n) frame(n);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    frame(10);
    // The stick's dead zone of 0.19 is taken off and the rest stretched, so -0.6 reads about
    // -0.506.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -(0.6f - 0.19f) / 0.81f, 1e-5f);
    frame(11);
    frame(12);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space)) << "press and release in one frame: a tap";
    frame(13);
    // The release of the tap is reported one frame after the press, so a game sees both although
    // they were fed together.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
}

TEST(InputScript, AnEmptyScriptFeedsNothing) {
    InputScript script;
    InputFeed feed;
    script.Feed(0, feed);
    EXPECT_EQ(feed.pending(), 0u);
    EXPECT_EQ(script.length(), 0u);
}
}  // namespace
