#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/input/KeyCode.h"

class UIButton;

// The scene's input bindings (key, axis and button names of the platform's axis table) and the
// device in use: it switches between keyboard and game controller as the player picks one up.
class InputManager : public Component {
public:
    enum class InputDevice { Keyboard = 0, XboxController = 1 };

    struct KeyboardInput {
        std::string verticalAxis = "Vertical";      // throttle (positive half), brake (negative half)
        std::string horizontalAxis = "Horizontal";  // steering
        std::string handbrakeAxis = "Jump";
        KeyCode nitroKey = KeyCode::LeftShift;
        KeyCode respawnKey = KeyCode::Return;
        KeyCode pauseKey = KeyCode::Escape;
        KeyCode switchCamera = KeyCode::V;
        KeyCode cameraLookLEFT = KeyCode::Q;
        KeyCode cameraLookRIGHT = KeyCode::E;
        KeyCode cameraLookBACK = KeyCode::C;
        std::string orbitYaxis = "Mouse Y";
        std::string orbitXaxis = "Mouse X";
    };
    struct XboxControllerInput {
        std::string verticalAxis = "RT";
        std::string negativeVerticalAxis = "LT";
        std::string horizontalAxis = "LeftAnalogHorizontal";
        std::string handbrakeButton = "B";
        std::string nitroButton = "A";
        std::string respawnButton = "Y";
        std::string pauseButton = "Start";
        std::string switchCamera = "Back";
        std::string cameraLookLEFT = "LB";
        std::string cameraLookRIGHT = "RB";
        std::string cameraLookBACK = "RightAnalogueClick";
        std::string orbitYaxis = "RightAnalogVertical";
        std::string orbitXaxis = "RightAnalogHorizontal";
    };
    // The on-screen buttons, filled from the control panel.
    struct MobileInput {
        Ref<UIButton> accelerate;
        Ref<UIButton> brake;
        Ref<UIButton> handBrake;
        Ref<UIButton> nitro;
        Ref<UIButton> steerRight;
        Ref<UIButton> steerLeft;
    };

    static inline Ref<InputManager> instance;

    InputDevice inputDevice = InputDevice::Keyboard;
    bool autoDetectInputDevice = true;
    KeyboardInput keyboardInput;
    XboxControllerInput xboxControllerInput;
    MobileInput mobileInput;
    bool dontDestroyOnLoad = false;  // keep the manager when a new scene loads

    void Awake() override;
    void Update() override;

    // Any controller button 0..19 held, or a stick or trigger off its rest position.
    static bool ControllerInputDetected();
};
