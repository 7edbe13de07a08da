/*
 * Feeds on-screen presses, keys and game controller reports into a running race and checks what
 * arrives at the rickshaw. Input goes in at the device end, frames are run, and the result is read
 * from VehicleControl fields such as accelFwd, accelBack, brake, shift and steer. The pause
 * panel's buttons are followed in the same way to the race state, the time scale and the loaded
 * scene. The waits between feeding and checking matter, as axes, tilt and fades take time to
 * settle.
 */
#include "scenes/RelayControls.h"

#include <functional>

#include "platform/core/Time.h"
#include "platform/input/GamepadLayout.h"
#include "platform/input/Input.h"
#include "platform/ui/Slider.h"
#include "platform/store/Prefs.h"
#include "profile/ProfileKeys.h"
#include "race/Statistics.h"
#include "tests/scenes/PlayFixture.h"
#include "vehicles/InputManager.h"

class RelayControlsTest : public PlayFixture {};

TEST_F(RelayControlsTest, EveryPedalOnTheScreenAndOnTheKeyboardPressesTheRickshawsRelay) {
    StartRacing();
    // One way to work a control, with a check for its pressed and one for its released state, so
    // buttons and keys can share one loop.
    struct Case {
        const char* source;  // an on-screen button, or a key
        KeyCode key;         // KeyCode::None: the button
        std::function<bool(const VehicleControl&)> pressed;
        std::function<bool(const VehicleControl&)> released;
    };
    // Pressed only has to pass the halfway mark, while released must be exactly 0, so a pedal that
    // stays slightly open fails. The backward pedal counts downwards to -1, hence the check for
    // less than -0.5.
    const auto forward = [](const VehicleControl& c) { return c.accelFwd > 0.5f; };
    const auto noForward = [](const VehicleControl& c) { return c.accelFwd == 0; };
    const auto back = [](const VehicleControl& c) { return c.accelBack < -0.5f; };
    const auto noBack = [](const VehicleControl& c) { return c.accelBack == 0; };
    const auto handbrake = [](const VehicleControl& c) { return c.brake; };
    const auto noHandbrake = [](const VehicleControl& c) { return !c.brake; };
    const auto nitro = [](const VehicleControl& c) { return c.shift; };
    const auto noNitro = [](const VehicleControl& c) { return !c.shift; };
    // Each of the four controls appears twice, as a button and as a key, with the same pair of
    // checks: both ways must have the same effect on the rickshaw.
    const Case cases[] = {
        {"AccelButton", KeyCode::None, forward, noForward},  {"UpArrow", KeyCode::UpArrow, forward, noForward},
        {"BrakeButton", KeyCode::None, back, noBack},        {"DownArrow", KeyCode::DownArrow, back, noBack},
        {"HandbrakeButton", KeyCode::None, handbrake, noHandbrake}, {"Space", KeyCode::Space, handbrake, noHandbrake},
        {"NitroButton", KeyCode::None, nitro, noNitro},      {"LeftShift", KeyCode::LeftShift, nitro, noNitro},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        if (c.key == KeyCode::None) Press(c.source);
        else input.feed().KeyDown(c.key);
        Seconds(0.5);  // a key's axis ramps in
        EXPECT_TRUE(c.pressed(rickshaw()));
        if (c.key == KeyCode::None) Release(c.source);
        else input.feed().KeyUp(c.key);
        Seconds(0.5);
        EXPECT_TRUE(c.released(rickshaw()));
    }
}

TEST_F(RelayControlsTest, AGameControllerDrivesWithItsTriggersButtonsAndStick) {
    StartRacing();
    input.feed().ControllerConnected("pad");
    input.feed().ControllerAxis(GamepadAxis::RightTrigger, 1);
    input.feed().ControllerButton(GamepadButton::A, true);
    input.feed().ControllerAxis(GamepadAxis::LeftStickX, 1);
    Seconds(0.5);
    EXPECT_EQ(InputManager::instance->inputDevice, InputManager::InputDevice::XboxController);
    // A fully pulled trigger arrives as exactly 1, without the loose bound used for the keys.
    EXPECT_EQ(rickshaw().accelFwd, 1);
    EXPECT_TRUE(rickshaw().shift);
    // The stick rolls the emulated phone, less far as the rickshaw picks up speed.
    EXPECT_GT(rickshaw().steer, 0.6f);

    // No frame runs between letting go of the first set and pressing the second, so the change
    // from throttle to brake reaches the game at once. The checks cover both sides: nothing is
    // left of the old inputs and the new ones are in full effect.
    input.feed().ControllerAxis(GamepadAxis::RightTrigger, 0);
    input.feed().ControllerButton(GamepadButton::A, false);
    input.feed().ControllerAxis(GamepadAxis::LeftTrigger, 1);
    input.feed().ControllerButton(GamepadButton::B, true);
    Seconds(0.2);
    EXPECT_EQ(rickshaw().accelFwd, 0);
    EXPECT_FALSE(rickshaw().shift);
    EXPECT_EQ(rickshaw().accelBack, -1);
    EXPECT_TRUE(rickshaw().brake);

    // "Start" pauses, as the keyboard's Escape does.
    input.feed().ControllerButton(GamepadButton::Start, true);
    Frame();
    EXPECT_EQ(manager()._raceState, RaceState::Paused);
}

TEST_F(RelayControlsTest, TheSteeringButtonsRollTheEmulatedPhoneAndTheRickshawFollows) {
    StartRacing();
    EXPECT_FALSE(input.tiltEmulation()) << "the controls hold the emulated tilt";
    Press("SteerRightButton");
    Seconds(0.6);
    // The tilt runs from -1 for full left through 0 for level to 1 for full right.
    EXPECT_NEAR(Input::acceleration().x, 1, 1e-4);
    EXPECT_GT(rickshaw().steer, 0.9f);
    Release("SteerRightButton");
    Press("SteerLeftButton", 1);
    Seconds(1.0);  // back to level, then eased over to the left (a little less far: it has crept forward)
    EXPECT_LT(Input::acceleration().x, -0.9f);
    EXPECT_LT(rickshaw().steer, -0.9f);
    Release("SteerLeftButton", 1);
    // No opposite press is needed: after the release the tilt returns to level by itself.
    Seconds(0.6);
    EXPECT_NEAR(Input::acceleration().x, 0, 1e-4);

    // Leaving the race hands the emulation back to the input layer.
    runtime.scenes().Register("Empty", [](Scene&) {});
    ASSERT_TRUE(runtime.scenes().LoadSceneNow("Empty"));
    // The flag was false during the race, so true here shows that unloading the race turned it
    // back on, as the new scene has nothing in it that could.
    EXPECT_TRUE(input.tiltEmulation());
}

TEST_F(RelayControlsTest, TheRespawnButtonPutsTheRickshawBackOnTheRoute) {
    StartRacing();
    // Held as a reference across the respawn, so the count is read from the same component before
    // and after.
    const Statistics& stats = *scene().FindWithTag("Player")->GetComponent<Statistics>();
    // The check is for one more than this number, so earlier respawns would not upset it.
    const int before = stats.respawns;
    Tap("RespawnButton");
    Seconds(0.2);
    EXPECT_EQ(stats.respawns, before + 1);
}

TEST_F(RelayControlsTest, ThePauseButtonAndThePausePanelPauseResumeAndSetTheVolume) {
    StartRacing();
    Tap("PauseButton");
    EXPECT_EQ(manager()._raceState, RaceState::Paused);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(ui().pausePanel->activeInHierarchy());

    Tap("SettingsButton");
    EXPECT_EQ(manager()._raceState, RaceState::Settings);
    // Drag the volume slider to a quarter.
    const Vector2 centre = ScreenCentre("MasterVolume");
    // The middle of the slider stands for 0.5, and a quarter of the width to its left gives 0.25.
    // For a width of 400 the left end is at centre - 200 and the pointer at centre - 100, which is
    // 100 / 400.
    const float width = scene().Find("MasterVolume")->GetComponent<RectTransform>()->rect().width();
    // Down and Up come at the same point with no move between them, so a plain press on the slider
    // has to set the value.
    pointers.Pointer(scene(), {PointerEvent::Type::Down, 0, {centre.x - width * 0.25f, centre.y}});
    pointers.Pointer(scene(), {PointerEvent::Type::Up, 0, {centre.x - width * 0.25f, centre.y}});
    Frame();
    // Read from the stored preferences and not from the slider, so the setting must have been
    // saved, too.
    EXPECT_NEAR(Prefs::GetFloat(ProfileKeys::MasterVolume), 0.25f, 0.03f);
    Tap("CloseButton");
    // Closing the settings leads back to the pause, not straight into the race.
    EXPECT_EQ(manager()._raceState, RaceState::Paused);

    Tap("ResumeButton");
    EXPECT_EQ(manager()._raceState, RaceState::Racing);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(ui().racePanel->activeInHierarchy());
}

TEST_F(RelayControlsTest, RestartFromThePausePanelResumesTimeAndLoadsTheRaceAgain) {
    StartRacing();
    // Only the address is kept, to compare with the new manager; the old object is not used once
    // the scene is replaced.
    const Korvani_RaceManager* before = &manager();
    Tap("PauseButton");
    Tap("RestartButton");
    // Time has to run again as soon as the button is tapped, ahead of the wait for the new scene.
    EXPECT_EQ(Time::timeScale(), 1);
    Seconds(1.2);  // the fade to black, then the load
    // Checked first, since the lines after it need a manager from the newly loaded race.
    ASSERT_TRUE(Korvani_RaceManager::instance);
    EXPECT_NE(&manager(), before);
    EXPECT_EQ(manager()._raceState, RaceState::StartNitro);
}

TEST_F(RelayControlsTest, LeavingFromThePausePanelEndsOnTheLevelFailPageWhoseHomeButtonGoesToTheTitle) {
    StartRacing();
    Tap("PauseButton");
    Tap("LeaveButton");
    Seconds(0.2);
    // Leaving ends in the same state as a knockout; the reason text is what tells the player the
    // difference.
    EXPECT_EQ(manager()._raceState, RaceState::KnockedOut);
    EXPECT_EQ(ui().failReasonText->text, "You Left From Race");
    EXPECT_TRUE(ui().LvlFailPageRef->gameObject().activeInHierarchy());
    Seconds(1);  // the page has slid in
    Tap("HomeButton");
    Seconds(1.2);
    EXPECT_EQ(runtime.scenes().activeScene().name(), "MainMenu");
}

TEST_F(RelayControlsTest, WhileTheComputerDrivesTheRickshawThePlayersControlsAreOff) {
    StartRacing();
    Statistics* you = rickshaw().GetComponent<Statistics>();
    you->AIMode();
    // The key stays down through both halves of the test, so the change in accelBack can only come
    // from the switch of mode.
    input.feed().KeyDown(KeyCode::DownArrow);
    Seconds(0.5);
    EXPECT_EQ(rickshaw().accelBack, 0) << "the computer has the pedals";
    // Forward drive with no forward key pressed shows that the computer is really driving, not
    // merely that the player is shut out.
    EXPECT_GT(rickshaw().accelFwd, 0);

    you->PlayerMode();
    // The key is not pressed again: the one still held must take effect once the player has
    // control.
    Seconds(0.5);
    EXPECT_LT(rickshaw().accelBack, -0.5f) << "the player's again";
    input.feed().KeyUp(KeyCode::DownArrow);
}
