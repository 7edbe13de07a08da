/*
 * Feeds key, mouse and controller events into an input system and checks what the named axes and
 * buttons read afterwards. Events wait in the feed until a frame begins, so each test feeds first,
 * starts a frame, then reads through the static Input calls. Key axes keep a ramped value from
 * frame to frame, which makes the results depend on the frame length and on earlier frames.
 * Controller axes are computed from the stick or trigger position, and mouse axes from the
 * movement within the frame.
 */
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "tests/input/InputFixture.h"
#include "tests/support/LogCapture.h"

namespace {
// A tenth of a second per frame: the default key ramp (3 per second) moves 0.3 a frame.
constexpr double kTenth = 0.1;

using Axes = InputTest;

// What a key axis should read over frames while keys go down and up.
struct RampCase {
    const char* story;
    // Per frame: keys pressed ("+D") and released ("-D") before the frame, space separated.
    std::vector<std::string> events;
    // One expected value for each entry of events, at the same index; the test loops over events,
    // so the two lists must be equally long.
    std::vector<float> horizontal;
};

// L and R stand for the arrow keys here, not for the letter keys. Other characters give None.
KeyCode KeyNamed(char c) {
    switch (c) {
        case 'A': return KeyCode::A;
        case 'D': return KeyCode::D;
        case 'L': return KeyCode::LeftArrow;
        case 'R': return KeyCode::RightArrow;
        default: return KeyCode::None;
    }
}

void FeedKeys(InputFeed& feed, const std::string& events) {
    // An event takes two characters and a space, hence the step of 3: "-D +A" is read at 0 and 3.
    // Writing the bound as i + 1 < size() keeps an empty string from wrapping the unsigned size
    // around.
    for (size_t i = 0; i + 1 < events.size(); i += 3) {
        if (events[i] == '+') feed.KeyDown(KeyNamed(events[i + 1]));
        if (events[i] == '-') feed.KeyUp(KeyNamed(events[i + 1]));
    }
}

TEST_F(Axes, HorizontalRampsUpFallsBackAndSnapsThroughZero) {
    // At 0.3 a frame, a fourth frame would reach 1.2 and is held at 1. Letting go of D and
    // pressing A at 0.9 starts again from 0 and gives -0.3, but with both keys held the value
    // falls by 0.3 a frame towards 0. A press and release in the same frame still counts as held
    // for that frame.
    const RampCase cases[] = {
        {"ramps up to 1 and back with gravity", {"+D", "", "", "", "-D", "", "", ""},
         {0.3f, 0.6f, 0.9f, 1.0f, 0.7f, 0.4f, 0.1f, 0.0f}},
        {"the opposite key snaps through 0", {"+D", "", "", "-D +A", ""}, {0.3f, 0.6f, 0.9f, -0.3f, -0.6f}},
        {"both directions held head back to 0", {"+D", "", "+A", ""}, {0.3f, 0.6f, 0.3f, 0.0f}},
        {"two keys for one direction: one let go, the other still holds", {"+D +R", "", "-D", "", "-R"},
         {0.3f, 0.6f, 0.9f, 1.0f, 0.7f}},
        {"arrows work like A and D", {"+L", "", "-L"}, {-0.3f, -0.6f, -0.3f}},
        {"a tap within one frame still moves the axis one frame's ramp", {"+D -D", "", ""}, {0.3f, 0.0f, 0.0f}},
    };
    for (const RampCase& c : cases) {
        SCOPED_TRACE(c.story);
        // A new system for each case keeps a ramp left over from the previous case out of the
        // next. The static Input calls below read this one and not the fixture's.
        InputSystem system;
        for (size_t frame = 0; frame < c.events.size(); ++frame) {
            FeedKeys(system.feed(), c.events[frame]);
            system.BeginFrame(kTenth);
            EXPECT_NEAR(Input::GetAxis("Horizontal"), c.horizontal[frame], 1e-5f) << "frame " << frame;
        }
    }
}

TEST_F(Axes, RawKeyAxesReadWholeSteps) {
    feed().KeyDown(KeyCode::W);
    Frame(kTenth);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.3f, 1e-6f);
    feed().KeyDown(KeyCode::S);
    Frame(kTenth);
    // Both keys are down, so their steps cancel. Releasing W then leaves S alone at -1.
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0);
    feed().KeyUp(KeyCode::W);
    Frame(kTenth);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), -1);
}

TEST_F(Axes, WithoutSnapAReversalRampsThroughZero) {
    // The dead zone hides small values but the ramp goes on beneath it: 0.3, 0.6, then 0.3, 0,
    // -0.3 and -0.6 after the reversal. Beyond the dead zone the value is read as it is, 0.6 and
    // not a stretched one.
    input.axes().Add({.name = "Slow", .negativeKey = KeyCode::J, .positiveKey = KeyCode::L, .gravity = 3,
                      .sensitivity = 3, .dead = 0.5f});
    feed().KeyDown(KeyCode::L);
    Frame(kTenth);
    EXPECT_EQ(Input::GetAxis("Slow"), 0) << "0.3 lies inside the dead zone";
    Frame(kTenth);
    EXPECT_NEAR(Input::GetAxis("Slow"), 0.6f, 1e-6f);
    feed().KeyUp(KeyCode::L);
    feed().KeyDown(KeyCode::J);
    Frame(kTenth);
    EXPECT_EQ(Input::GetAxis("Slow"), 0) << "0.3 again, coming down";
    Frames(3, kTenth);
    EXPECT_NEAR(Input::GetAxis("Slow"), -0.6f, 1e-6f);
}

TEST_F(Axes, ControllerAxesHaveADeadZoneAndStartFromZeroAtItsEdge) {
    struct Case {
        float stick;
        float expected;
    };
    // Stick dead zone 0.19: the range beyond it is stretched over 0..1.
    const Case cases[] = {{0, 0}, {0.1f, 0}, {0.19f, 0}, {0.595f, 0.5f}, {1, 1}, {-0.595f, -0.5f}, {-1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stick);
        feed().ControllerAxis(GamepadAxis::LeftStickX, c.stick);
        feed().ControllerAxis(GamepadAxis::RightStickY, c.stick);
        Frame();
        EXPECT_NEAR(Input::GetAxis("LeftAnalogHorizontal"), c.expected, 1e-5f);
        // The raw reading gets the same dead zone and stretch, since a stick has no ramp to leave
        // out.
        EXPECT_NEAR(Input::GetAxisRaw("LeftAnalogHorizontal"), c.expected, 1e-5f);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.expected, 1e-5f);
        EXPECT_NEAR(Input::GetAxis("RightAnalogVertical"), c.expected, 1e-5f);
    }
}

TEST_F(Axes, AnAxisWithSeveralEntriesReadsTheStrongest) {
    feed().ControllerAxis(GamepadAxis::LeftStickX, 0.595f);  // 0.5 beyond the dead zone
    feed().KeyDown(KeyCode::A);
    Frame(kTenth);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-5f);  // keys at -0.3
    Frame(kTenth);
    // The key ramp has reached -0.6 and now outweighs the stick's 0.5 by magnitude. The entries
    // are not added, which would give -0.1.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.6f, 1e-5f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1);
}

TEST_F(Axes, TriggersShareOneAxisRightPositive) {
    struct Case {
        float rt, lt, rtAxis, ltAxis, triggers;
    };
    // The fourth case lies in the dead zone. In the last, the left trigger reads (0.5 - 0.05) /
    // 0.95 = 0.473684, while the shared axis gives 1, the stronger side, and not the difference of
    // the two.
    const Case cases[] = {{0, 0, 0, 0, 0}, {1, 0, 1, 0, 1}, {0, 1, 0, 1, -1}, {0.02f, 0, 0, 0, 0}, {1, 0.5f, 1, 0.473684f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "RT " << c.rt << " LT " << c.lt);
        feed().ControllerAxis(GamepadAxis::RightTrigger, c.rt);
        feed().ControllerAxis(GamepadAxis::LeftTrigger, c.lt);
        Frame();
        EXPECT_NEAR(Input::GetAxis("RT"), c.rtAxis, 1e-5f);
        EXPECT_NEAR(Input::GetAxis("LT"), c.ltAxis, 1e-5f);
        EXPECT_NEAR(Input::GetAxis("Triggers"), c.triggers, 1e-5f);
    }
}

TEST_F(Axes, MouseAxesReadTheFramesMovementScaled) {
    // Sets a known starting position, so the movement of the next frame is (50, -20). Scaled by
    // 0.1, that reads 5 and -2.
    feed().MouseMove(200, 200);
    Frame();
    feed().MouseMove(250, 180);
    Frame();
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 5, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), -2, 1e-5f);
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0);
}

TEST_F(Axes, VirtualButtonsByName) {
    struct Case {
        const char* button;
        KeyCode key;
    };
    const Case cases[] = {
        {"Jump", KeyCode::Space},          {"Fire1", KeyCode::LeftControl},     {"Fire1", KeyCode::Mouse0},
        {"Fire2", KeyCode::Mouse1},        {"Fire3", KeyCode::LeftShift},       {"Submit", KeyCode::Return},
        {"Submit", KeyCode::KeypadEnter},  {"Submit", KeyCode::JoystickButton0}, {"Cancel", KeyCode::Escape},
        {"Cancel", KeyCode::JoystickButton1}, {"A", KeyCode::JoystickButton0},  {"B", KeyCode::JoystickButton1},
        {"X", KeyCode::JoystickButton2},   {"Y", KeyCode::JoystickButton3},     {"LB", KeyCode::JoystickButton4},
        {"RB", KeyCode::JoystickButton5},  {"Back", KeyCode::JoystickButton6},  {"Start", KeyCode::JoystickButton7},
        {"LeftAnalogueClick", KeyCode::JoystickButton8}, {"RightAnalogueClick", KeyCode::JoystickButton9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Holding an unrelated key shows that a button answers to its own keys and not to just any
        // key.
        feed().KeyDown(KeyCode::Tab);  // bound to nothing
        Frame();
        EXPECT_FALSE(Input::GetButton(c.button));
        feed().KeyDown(c.key);
        Frame();
        EXPECT_TRUE(Input::GetButton(c.button));
        // The press shows in its first frame alone; the next frame reads the button as held but no
        // longer as newly pressed.
        EXPECT_TRUE(Input::GetButtonDown(c.button));
        Frame();
        EXPECT_TRUE(Input::GetButton(c.button));
        EXPECT_FALSE(Input::GetButtonDown(c.button));
        // Both keys are let go so that the next case starts with nothing held, which matters
        // because one fixture serves the whole table.
        feed().KeyUp(c.key);
        feed().KeyUp(KeyCode::Tab);
        Frame();
        EXPECT_FALSE(Input::GetButton(c.button));
        EXPECT_TRUE(Input::GetButtonUp(c.button));
    }
}

TEST_F(Axes, JumpIsAlsoAnAxisThatJumpsToOne) {
    feed().KeyDown(KeyCode::Space);
    Frame();
    // One frame of a sixtieth of a second is enough here; the ramp of 3 per second would have
    // reached just 0.05.
    EXPECT_EQ(Input::GetAxis("Jump"), 1);
    feed().KeyUp(KeyCode::Space);
    Frame();
    EXPECT_EQ(Input::GetAxis("Jump"), 0);
}

TEST_F(Axes, TheGamesAxisNamesAreAllSetUp) {
    for (const char* name : {"Horizontal", "Vertical", "Jump", "Mouse X", "Mouse Y", "RT", "LT", "Triggers",
                             "LeftAnalogHorizontal", "LeftAnalogVertical", "RightAnalogHorizontal",
                             "RightAnalogVertical", "DPadHorizontal", "DPadVertical", "A", "B", "Y", "Start", "Back",
                             "LB", "RB", "RightAnalogueClick"})
        EXPECT_TRUE(input.axes().Has(name)) << name;
}

TEST_F(Axes, AnUnknownNameReadsNothingAndIsLoggedOnce) {
    LogCapture log;
    Frame();
    EXPECT_EQ(Input::GetAxis("Steer"), 0);
    EXPECT_FALSE(Input::GetButton("Steer"));
    // The axis and the button lookup share the one message, so a name asked for in every frame
    // does not flood the log.
    EXPECT_EQ(log.Count("Input axis \"Steer\" is not set up"), 1);
}
}  // namespace
