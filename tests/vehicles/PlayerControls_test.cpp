/*
 * Checks how keyboard, controller, on-screen buttons and tilt end up as the car's motor, brake,
 * steering, handbrake and nitro inputs. Device events are fed to the input system, frames are
 * ticked, and the values arriving at the car are compared. The player's controls need an
 * InputManager in the scene, and saved choices are written to an in-memory store before the
 * vehicle's first frame. The last tests use the rickshaw's fixture instead and check the camera,
 * which finds the player's vehicle by itself, passes control calls on to it and can set it upright
 * again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "profile/ProfileKeys.h"
#include "tests/support/LogCapture.h"
#include "tests/vehicles/PlayerVehicleFixture.h"
#include "vehicles/Car_Controller.h"
#include "vehicles/InputManager.h"
#include "vehicles/MobileControlManager.h"
#include "vehicles/PlayerControl.h"
#include "vehicles/UIButton.h"

namespace {
class PlayerControlsTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    // Prefs is global and holds a pointer to this store. The destructor takes it out before the
    // members are destroyed, so Prefs is not left pointing at a freed store.
    PlayerControlsTest() { Prefs::Use(store.get()); }
    ~PlayerControlsTest() override { Prefs::Use(nullptr); }

    Scene& scene() { return runtime.scenes().activeScene(); }
    void Frame(double dt = kFrame) {
        // Input advances before the scene, so components ticked in this frame see the events fed
        // since the last one.
        input.BeginFrame(dt);
        runtime.Tick(dt);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    InputManager* Manager() { return scene().CreateObject("InputManager")->AddComponent<InputManager>(); }
    // A racer vehicle with the player's controls.
    PlayerControl* Player(PlayerControl::InputTypes type = PlayerControl::InputTypes::Desktop) {
        Object* car = scene().CreateObject("Car");
        car->AddComponent<Car_Controller>();
        PlayerControl* pc = car->AddComponent<PlayerControl>();
        // Set before any frame runs, so the component already has its input type when it starts.
        pc->inputType = type;
        return pc;
    }
    Car_Controller& Car(PlayerControl* pc) { return *pc->GetComponent<Car_Controller>(); }
    UIButton* Button(Object* parent, UIButton::ButtonAction action) {
        // The button hangs under the given panel and gets its action before the next frame. The
        // panel can then pick it up by that action, with no test wiring the two together.
        UIButton* b = scene().CreateObject("Button", &parent->transform())->AddComponent<UIButton>();
        b->buttonAction = action;
        return b;
    }

    // Declared before the runtime and therefore destroyed after it, so the store outlives the
    // scene's components.
    std::unique_ptr<KeyValueStore> store = KeyValueStore::InMemory();
    Runtime runtime;
    InputSystem input;
    LogCapture log;
};
}  // namespace

TEST_F(PlayerControlsTest, AButtonRampsAtItsSensitivityWhileHeldAndReleased) {
    UIButton* b = scene().CreateObject("Pedal")->AddComponent<UIButton>();
    b->OnPointerDown({});
    Frames(30);  // 0.5 s × 1.5 per second
    EXPECT_NEAR(b->inputValue, 0.75f, 1e-4f);
    // Twenty more frames would lead to 0.75 + 0.5 = 1.25, which is what brings the upper clamp
    // into play.
    Frames(20);
    EXPECT_FLOAT_EQ(b->inputValue, 1);  // clamped
    b->OnPointerUp({});
    // 1 - 1.5 × 20 / 60 = 0.5. The 40 frames after that could take off another 1.0, so they test
    // the lower clamp.
    Frames(20);
    EXPECT_NEAR(b->inputValue, 0.5f, 1e-4f);
    Frames(40);
    EXPECT_FLOAT_EQ(b->inputValue, 0);
}

TEST_F(PlayerControlsTest, ATapWithinOneFrameMovesTheValueByAtMostOneFramesRamp) {
    UIButton* b = scene().CreateObject("Pedal")->AddComponent<UIButton>();
    // Both events arrive before a frame runs, so the frame finds the button released, and ramping
    // down from 0 stays at 0.
    b->OnPointerDown({});
    b->OnPointerUp({});
    Frame();
    EXPECT_EQ(b->inputValue, 0);
    // In mid-range a move either way would show. One held frame adds 1.5 / 60 = 0.025, giving
    // 0.525, and the release changes nothing until another frame runs.
    b->inputValue = 0.5f;
    b->OnPointerDown({});
    Frame();
    b->OnPointerUp({});
    EXPECT_NEAR(b->inputValue, 0.5f + 1.5f * kFrame, 1e-5f);
}

TEST_F(PlayerControlsTest, SendInputsLetsTheBrakeCancelTheThrottle) {
    Manager();
    PlayerControl* pc = Player();
    struct Case {
        float accel, brake, motor;
    };
    // The brake cancels the throttle outright instead of being subtracted from it: throttle 1 with
    // brake 0.5 gives motor 0, not 0.5.
    const Case cases[] = {{1, 0, 1}, {1, 0.5f, 0}, {0.3f, 0, 0.3f}, {1, 1, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        // No frame is ticked, so the car holds just what this call wrote. Steering, handbrake and
        // nitro pass through unchanged.
        pc->SendInputs(c.accel, c.brake, -0.4f, 0.25f, true);
        EXPECT_FLOAT_EQ(Car(pc).motorInput, c.motor) << c.accel << ", " << c.brake;
        EXPECT_FLOAT_EQ(Car(pc).brakeInput, c.brake);
        EXPECT_FLOAT_EQ(Car(pc).steerInput, -0.4f);
        EXPECT_FLOAT_EQ(Car(pc).handbrakeInput, 0.25f);
        EXPECT_TRUE(Car(pc).usingNitro);
    }
}

TEST_F(PlayerControlsTest, OnlyTheExactTextTrueSwitchesAutoAccelerationOn) {
    Manager();
    const std::optional<std::string> stored[] = {"True", "true", "TRUE", "False", "1", std::nullopt};
    for (const auto& value : stored) {
        if (value)
            Prefs::SetString(ProfileKeys::AutoAcceleration, *value);
        // A fresh vehicle for each value, so a flag switched on by one cannot carry over to the
        // next.
        PlayerControl* pc = Player();
        Frame();
        EXPECT_EQ(pc->autoAcceleration, value && *value == "True") << value.value_or("(missing)");
        Object::Destroy(&pc->gameObject());
        Frame();
    }
}

TEST_F(PlayerControlsTest, WithAutoAccelerationHoldingTheBrakeStillStops) {
    Manager();
    Prefs::SetString(ProfileKeys::AutoAcceleration, "True");
    PlayerControl* pc = Player();
    Frame();
    // No key is down yet, so this full throttle comes from auto acceleration alone.
    EXPECT_FLOAT_EQ(Car(pc).motorInput, 1);
    input.feed().KeyDown(KeyCode::DownArrow);
    Frames(30);
    EXPECT_EQ(Car(pc).motorInput, 0);
    EXPECT_GT(Car(pc).brakeInput, 0.5f);
}

TEST_F(PlayerControlsTest, TheKeyboardGivesThrottleBrakeSteerHandbrakeAndNitro) {
    Manager();
    PlayerControl* pc = Player();
    input.feed().KeyDown(KeyCode::W);
    input.feed().KeyDown(KeyCode::D);
    input.feed().KeyDown(KeyCode::Space);
    input.feed().KeyDown(KeyCode::LeftShift);
    // A second of frames gives the eased axes time to reach their full travel, which is why the
    // checks can ask for exactly 1.
    Frames(60);
    EXPECT_FLOAT_EQ(Car(pc).motorInput, 1);
    EXPECT_EQ(Car(pc).brakeInput, 0);
    EXPECT_FLOAT_EQ(Car(pc).steerInput, 1);
    EXPECT_FLOAT_EQ(Car(pc).handbrakeInput, 1);
    EXPECT_TRUE(Car(pc).usingNitro);
}

TEST_F(PlayerControlsTest, WithoutAnInputManagerThePlayersControlsDisableThemselves) {
    PlayerControl* pc = Player();
    Frame();
    EXPECT_FALSE(pc->enabled());
    // The wording is matched as well as the level, so rewording the message in the component means
    // changing it here.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No InputManager found in the scene: add one to the scene for the player's controls to work"));
}

TEST_F(PlayerControlsTest, TheStoredSteeringChoicePicksThePanel) {
    struct Case {
        std::optional<std::string> stored;
        bool touchShown, tiltShown;
        PlayerControl::MobileSteerType steer;
    };
    using S = PlayerControl::MobileSteerType;
    // The vehicle starts on tilt steering with both panels shown. "Touch" therefore has to change
    // the steering, and the unknown value can be seen to change nothing.
    const Case cases[] = {
        {"Touch", true, false, S::TouchSteer},
        {"Tilt", false, true, S::TiltToSteer},
        {std::nullopt, true, false, S::TouchSteer},  // missing: "Touch" is stored first
        {"Joystick", true, true, S::TiltToSteer},    // unknown: the scene's panels and steering stay
    };
    for (const Case& c : cases) {
        // Runtime, input and store are new for each case, so the missing choice really has no
        // entry and the panels start out shown.
        Runtime fresh;
        InputSystem freshInput;
        auto freshStore = KeyValueStore::InMemory();
        Prefs::Use(freshStore.get());
        if (c.stored) Prefs::SetString(ProfileKeys::MobileControlType, *c.stored);
        Scene& s = fresh.scenes().activeScene();
        s.CreateObject("InputManager")->AddComponent<InputManager>();
        Object* controls = s.CreateObject("MobileControls");
        Object* touch = s.CreateObject("TouchPanel", &controls->transform());
        Object* tilt = s.CreateObject("TiltPanel", &controls->transform());
        auto* mobile = controls->AddComponent<MobileControlManager>();
        mobile->touchPanel = touch;
        mobile->tiltPanel = tilt;
        Object* car = s.CreateObject("Car");
        car->AddComponent<Car_Controller>();
        auto* pc = car->AddComponent<PlayerControl>();
        pc->inputType = PlayerControl::InputTypes::Mobile;
        pc->mobileSteerType = S::TiltToSteer;
        fresh.Tick(kFrame);
        const std::string label = c.stored.value_or("(missing)");
        EXPECT_EQ(touch->activeSelf(), c.touchShown) << label;
        EXPECT_EQ(tilt->activeSelf(), c.tiltShown) << label;
        EXPECT_EQ(pc->mobileSteerType, c.steer) << label;
        // Read back from the store: a missing choice has been written as "Touch", while an unknown
        // one such as "Joystick" is left as it was.
        EXPECT_EQ(Prefs::GetString(ProfileKeys::MobileControlType), c.stored.value_or("Touch")) << label;
        // Nothing here assigns the vehicle to the panel manager, so it must have found it by
        // itself.
        EXPECT_EQ(mobile->playerControl.get(), pc);
        // Back to the fixture's store before the case's own one is destroyed at the end of the
        // loop body.
        Prefs::Use(store.get());
    }
}

TEST_F(PlayerControlsTest, TheOnScreenButtonsDriveTheCarAndMissingOnesCountAsReleased) {
    InputManager* manager = Manager();
    Object* controls = scene().CreateObject("MobileControls");
    controls->AddComponent<MobileControlManager>();
    UIButton* accelerate = Button(controls, UIButton::ButtonAction::Accelerate);
    UIButton* left = Button(controls, UIButton::ButtonAction::SteerLeft);
    UIButton* right = Button(controls, UIButton::ButtonAction::SteerRight);
    // The type is Automatic, not Mobile, and still the on-screen buttons must drive the car.
    PlayerControl* pc = Player(PlayerControl::InputTypes::Automatic);
    Frame();
    ASSERT_EQ(manager->mobileInput.accelerate.get(), accelerate);
    accelerate->OnPointerDown({});
    right->OnPointerDown({});
    // Half a second at 1.5 per second brings the held buttons to about 0.75, hence the 0.7
    // thresholds below.
    Frames(30);
    EXPECT_NEAR(Car(pc).motorInput, accelerate->inputValue, 1e-6f);
    EXPECT_GT(Car(pc).motorInput, 0.7f);
    EXPECT_NEAR(Car(pc).steerInput, right->inputValue - left->inputValue, 1e-6f);
    EXPECT_GT(Car(pc).steerInput, 0.7f);
    // No brake, handbrake or nitro button in this panel.
    EXPECT_EQ(Car(pc).brakeInput, 0);
    EXPECT_EQ(Car(pc).handbrakeInput, 0);
    EXPECT_FALSE(Car(pc).usingNitro);
    // Without both steering buttons the steering is 0.
    Object::Destroy(&left->gameObject());
    // The right button is still held, so the zero comes from the missing left button and not from
    // a release.
    Frame();
    EXPECT_EQ(Car(pc).steerInput, 0);
}

TEST_F(PlayerControlsTest, TiltSteeringReadsTheSidewaysTilt) {
    Manager();
    Prefs::SetString(ProfileKeys::MobileControlType, "Tilt");
    scene().CreateObject("MobileControls")->AddComponent<MobileControlManager>();
    PlayerControl* pc = Player(PlayerControl::InputTypes::Mobile);
    // The sideways part reaches the steering unscaled and within one frame, unlike the rickshaw's
    // tilt steering, which moves by a limited amount per step.
    input.feed().SetAcceleration({-0.35f, 0, -0.9f});
    Frame();
    EXPECT_FLOAT_EQ(Car(pc).steerInput, -0.35f);
}

TEST_F(PlayerControlsTest, TheInputDeviceFollowsWhatThePlayerPicksUp) {
    InputManager* manager = Manager();
    input.feed().ControllerConnected("Pad");
    Frame();
    EXPECT_EQ(manager->inputDevice, InputManager::InputDevice::Keyboard);  // connected, not used
    input.feed().ControllerAxis(GamepadAxis::LeftStickX, 0.8f);
    Frame();
    EXPECT_EQ(manager->inputDevice, InputManager::InputDevice::XboxController);
    EXPECT_TRUE(log.Contains("Switched to Controller input"));
    // A key pressed while the stick is still held: the controller stays.
    input.feed().KeyDown(KeyCode::W);
    Frame();
    EXPECT_EQ(manager->inputDevice, InputManager::InputDevice::XboxController);
    input.feed().KeyUp(KeyCode::W);
    // With the key up and the stick centred neither device is in use, and the last one used must
    // remain selected.
    input.feed().ControllerAxis(GamepadAxis::LeftStickX, 0);
    Frames(30);  // the stick's axis eases back to rest
    EXPECT_EQ(manager->inputDevice, InputManager::InputDevice::XboxController);  // no key pressed
    // With the stick at rest, a new key press is enough to switch back; the earlier press of W was
    // not, because the stick was still held.
    input.feed().KeyDown(KeyCode::A);
    Frame();
    EXPECT_EQ(manager->inputDevice, InputManager::InputDevice::Keyboard);
    EXPECT_TRUE(log.Contains("Switched to Keyboard input"));
}

TEST_F(PlayerControlsTest, TheControllerGivesTriggersStickAndButtons) {
    InputManager* manager = Manager();
    PlayerControl* pc = Player();
    input.feed().ControllerConnected("Pad");
    // These are fed while the keyboard is still the selected device, so using them also has to
    // bring about the switch.
    input.feed().ControllerAxis(GamepadAxis::RightTrigger, 0.6f);
    input.feed().ControllerAxis(GamepadAxis::LeftStickX, -0.5f);
    input.feed().ControllerButton(static_cast<int>(GamepadButton::B), true);
    input.feed().ControllerButton(static_cast<int>(GamepadButton::A), true);
    Frames(30);
    ASSERT_EQ(manager->inputDevice, InputManager::InputDevice::XboxController);
    EXPECT_NEAR(Car(pc).motorInput, 0.6f, 0.05f);
    EXPECT_LT(Car(pc).steerInput, -0.3f);  // the stick's dead zone takes a little off
    EXPECT_GT(Car(pc).steerInput, -0.5f);
    EXPECT_FLOAT_EQ(Car(pc).handbrakeInput, 1);
    EXPECT_TRUE(Car(pc).usingNitro);
}

// ---- the rickshaw's relay ----

TEST_F(PlayerVehicleTest, TheCameraFindsThePlayerSwitchesItToTouchAndRelaysTheControls) {
    // This fixture has no log capture of its own. It is created before the vehicle so that the
    // trace of finding the player is caught.
    LogCapture log;
    VehicleControl* car = Rickshaw();
    Frame();
    ASSERT_EQ(camera->carScript.get(), car);
    EXPECT_EQ(VehicleCamera::instance.get(), camera);
    EXPECT_EQ(car->controlMode, ControlMode::touch);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "------ Player Name=Rickshaw"));
    // The relayed values are checked without another frame, because the next vehicle step in touch
    // mode would replace the steering with the tilt.
    camera->CarAccelForward(0.8f);
    camera->CarAccelBack(-1);
    camera->CarHandBrake(true);
    camera->CarShift(true);
    camera->CarSteer(0.3f);
    EXPECT_FLOAT_EQ(car->accelFwd, 0.8f);
    EXPECT_FLOAT_EQ(car->accelBack, -1);
    EXPECT_TRUE(car->brake);
    EXPECT_TRUE(car->shift);
    EXPECT_FLOAT_EQ(car->steerAmount, 0.3f);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "CarAccelForward"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "car shift"));
    EXPECT_FALSE(camera->RaceStarted);
    camera->startRace();
    EXPECT_TRUE(camera->RaceStarted);
}

TEST_F(PlayerVehicleTest, ACameraWithoutAPlayerKeepsLookingEveryFrame) {
    camera = scene().CreateObject("PlayerCamera")->AddComponent<VehicleCamera>();
    // Three frames pass with no vehicle in the scene; a search made just once at the start would
    // leave carScript empty for good.
    Frames(3);
    EXPECT_FALSE(camera->carScript);
    camera->CarAccelForward(1);  // nothing to relay to: skipped
    // Built without a camera, so the one created above stays the only one and has to find the
    // vehicle.
    VehicleControl* car = Rickshaw({0, 0.05f, 0}, false);
    Frame();
    EXPECT_EQ(camera->carScript.get(), car);
}

TEST_F(PlayerVehicleTest, TheFlipResetTurnsTheRickshawUprightOnceEveryTwoSeconds) {
    Street();
    VehicleControl* car = Rickshaw({0, 1.0f, 0});
    Frame();
    Rigidbody& body = Body(car);
    body.SetRotation(Quaternion::Euler(0, 90, 170));  // on its roof, heading +x
    Frame();
    // The reset keeps the heading of 90 degrees and removes the roll of 170. The second check
    // turns the up vector by the new rotation and expects it to point up.
    camera->RestCar();
    EXPECT_FLOAT_EQ(camera->restTime, 2);
    EXPECT_NEAR(body.rotation().eulerAngles().y, 90, 0.5f);
    EXPECT_NEAR((body.rotation() * Vector3::up()).y, 1, 1e-4f);
    Frame();
    EXPECT_GT(body.velocity().y, 2);  // pushed up
    // One frame has already counted restTime down from 2; had this call been accepted, it would be
    // back at 2.
    camera->RestCar();  // cooling down: ignored
    EXPECT_LT(camera->restTime, 2);
    // Just past the two seconds, where the timer rests at 0 and does not go negative.
    Seconds(2.1);
    EXPECT_EQ(camera->restTime, 0);
}
