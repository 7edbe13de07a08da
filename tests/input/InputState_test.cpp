/*
 * Feeds raw key, mouse, controller and acceleration events into an InputSystem and checks what a
 * game would read from it frame by frame. Events go in through feed() and show up once BeginFrame
 * has run, so the tests repeat one pattern: feed, begin a frame, expect. The key table builds its
 * own system for each case, while the other tests use the fixture's. Results are read both from
 * the state and through the static Input functions, which must agree.
 */
#include <limits>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "tests/input/InputFixture.h"

namespace {
using KeyRules = InputTest;

// Events per frame for one key: 'D' down, 'U' up, 'F' focus lost. Expected per frame: held,
// down this frame, up this frame as "hdu", with '-' for false.
struct KeyCase {
    const char* story;
    std::vector<std::string> events;
    // Needs an entry for each entry of events, because the loop counts over events and uses the
    // same index here.
    std::vector<std::string> expected;
};

// The first piece is made a std::string so that + joins text instead of adding pointers. A key
// pressed this frame reads "hd-", also when its release was fed in the same frame.
std::string Flags(const InputState& s, KeyCode k) {
    return std::string(s.GetKey(k) ? "h" : "-") + (s.GetKeyDown(k) ? "d" : "-") + (s.GetKeyUp(k) ? "u" : "-");
}

TEST_F(KeyRules, KeyStatesOverFrames) {
    // A key changes at most once per frame, and later changes wait their turn. "DUDU" therefore
    // takes four frames to play out: press, release, press, release. In "D", "UDF" the second
    // frame shows the release, the third the held-back press and the fourth the release that the
    // lost focus adds.
    const KeyCase cases[] = {
        {"press, hold, release", {"D", "", "", "U", ""}, {"hd-", "h--", "h--", "--u", "---"}},
        {"tap within one frame: down now, up next frame", {"DU", "", ""}, {"hd-", "--u", "---"}},
        {"two taps within one frame", {"DUDU", "", "", "", ""}, {"hd-", "--u", "hd-", "--u", "---"}},
        {"release and press again within one frame", {"D", "UD", "", ""}, {"hd-", "--u", "hd-", "h--"}},
        {"auto-repeat presses change nothing", {"D", "D", "D"}, {"hd-", "h--", "h--"}},
        {"release of a key never pressed", {"U", ""}, {"---", "---"}},
        {"focus lost releases a held key", {"D", "", "F", ""}, {"hd-", "h--", "--u", "---"}},
        {"focus lost right after a press still shows the press", {"DF", "", ""}, {"hd-", "--u", "---"}},
        {"focus lost behind a held-back press cannot leave the key stuck", {"D", "UDF", "", ""},
         {"hd-", "--u", "hd-", "--u"}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.story);
        // A new system for each case, so that held keys and changes still waiting do not carry
        // over into the next story.
        InputSystem system;
        for (size_t frame = 0; frame < c.events.size(); ++frame) {
            // An empty string feeds nothing, but the frame below still begins; that is how waiting
            // changes come out and "down" turns into "held".
            for (char e : c.events[frame]) {
                if (e == 'D') system.feed().KeyDown(KeyCode::W);
                if (e == 'U') system.feed().KeyUp(KeyCode::W);
                if (e == 'F') system.feed().FocusLost();
            }
            system.BeginFrame(kFrame);
            EXPECT_EQ(Flags(system.state(), KeyCode::W), c.expected[frame]) << "frame " << frame;
        }
    }
}

TEST_F(KeyRules, EventsShowOnlyFromTheNextBeginFrame) {
    feed().KeyDown(KeyCode::Space);
    EXPECT_FALSE(state().GetKey(KeyCode::Space));
    EXPECT_FALSE(state().anyKey());
    Frame();
    EXPECT_TRUE(state().GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(state().anyKey());
    EXPECT_TRUE(state().anyKeyDown());
    Frame();
    // anyKey stays true for as long as the key is held, anyKeyDown just for the frame of the
    // press.
    EXPECT_TRUE(state().anyKey());
    EXPECT_FALSE(state().anyKeyDown());
}

TEST_F(KeyRules, KeysDoNotWaitForEachOther) {
    // W tapped: its release waits a frame; S's press right behind it must not.
    feed().KeyDown(KeyCode::W);
    feed().KeyUp(KeyCode::W);
    feed().KeyDown(KeyCode::S);
    Frame();
    EXPECT_TRUE(state().GetKeyDown(KeyCode::W));
    EXPECT_TRUE(state().GetKeyDown(KeyCode::S));
    Frame();
    EXPECT_TRUE(state().GetKeyUp(KeyCode::W));
    EXPECT_TRUE(state().GetKey(KeyCode::S));
}

TEST_F(KeyRules, MouseAndControllerButtonsAreKeys) {
    feed().MouseButton(1, true);
    feed().ControllerButton(GamepadButton::Start, true);
    feed().MouseButton(7, true);          // beyond the five buttons: ignored
    feed().ControllerButton(20, true);    // beyond the twenty: ignored
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(state().GetKey(KeyCode::Mouse1));
    EXPECT_TRUE(state().GetKeyDown(KeyCode::JoystickButton7));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Mouse and controller buttons share the key states, so losing focus releases them as it does
    // a keyboard key, and the release shows for one frame.
    feed().FocusLost();
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_TRUE(state().GetKeyUp(KeyCode::JoystickButton7));
    EXPECT_FALSE(state().anyKey());
}

TEST_F(KeyRules, MouseDeltaIsTheFramesMovementAndTheFirstPositionIsNoMovement) {
    // There is no earlier position to measure from, so the delta is (0, 0) and not (100, 50).
    feed().MouseMove(100, 50);
    Frame();
    EXPECT_EQ(state().mousePosition(), Vector2(100, 50));
    EXPECT_EQ(state().mouseDelta(), Vector2(0, 0));
    // Both moves fall into one frame and are measured together from the last frame's position: 130
    // - 100 = 30 and 40 - 50 = -10.
    feed().MouseMove(110, 45);
    feed().MouseMove(130, 40);
    Frame();
    EXPECT_EQ(state().mouseDelta(), Vector2(30, -10));
    EXPECT_EQ(Input::mousePosition(), Vector2(130, 40));
    Frame();
    EXPECT_EQ(state().mouseDelta(), Vector2(0, 0));
}

TEST_F(KeyRules, ControllerAxesAreClampedAndRestWhenThePadLeavesOrFocusIsLost) {
    feed().ControllerConnected("Pad One");
    feed().ControllerConnected("Pad Two");
    // The stick is limited to -1 at the low end, so -3 becomes -1. A trigger stops at 0, so -0.5
    // becomes 0, and 0.75 is in range and passes unchanged.
    feed().ControllerAxis(GamepadAxis::LeftStickX, -3);
    feed().ControllerAxis(GamepadAxis::LeftTrigger, -0.5f);
    feed().ControllerAxis(GamepadAxis::RightTrigger, 0.75f);
    feed().ControllerButton(GamepadButton::A, true);
    Frame();
    EXPECT_EQ(state().gamepadAxis(GamepadAxis::LeftStickX), -1);
    EXPECT_EQ(state().gamepadAxis(GamepadAxis::LeftTrigger), 0);
    EXPECT_EQ(state().gamepadAxis(GamepadAxis::RightTrigger), 0.75f);
    EXPECT_EQ(Input::GetJoystickNames(), (std::vector<std::string>{"Pad One", "Pad Two"}));

    // Pad Two stays connected, yet the axes go to rest and the held A button is released: axes and
    // buttons are not kept per pad. A name that was not connected changes nothing in the list.
    feed().ControllerDisconnected("Pad One");
    feed().ControllerDisconnected("Never Connected");
    Frame();
    EXPECT_EQ(Input::GetJoystickNames(), (std::vector<std::string>{"Pad Two"}));
    EXPECT_EQ(state().gamepadAxis(GamepadAxis::RightTrigger), 0);
    EXPECT_TRUE(state().GetKeyUp(KeyCode::JoystickButton0));

    feed().ControllerAxis(GamepadAxis::RightStickY, 0.5f);
    Frame();
    feed().FocusLost();
    Frame();
    EXPECT_EQ(state().gamepadAxis(GamepadAxis::RightStickY), 0);
}

TEST_F(KeyRules, AccelerationKeepsTheLastFiniteReading) {
    EXPECT_EQ(Input::acceleration(), Vector3(0, 0, -1));
    feed().SetAcceleration({0.5f, 0, -0.8f});
    // One bad component drops the whole reading: z stays at -0.8 and does not become the -1 that
    // came with the NaN.
    feed().SetAcceleration({std::numeric_limits<float>::quiet_NaN(), 0, -1});
    Frame();
    EXPECT_EQ(Input::acceleration(), Vector3(0.5f, 0, -0.8f));
}
}  // namespace
