/*
 * Polls for controller activity each frame and flips inputDevice between keyboard and controller,
 * logging only when it changes. Awake publishes the component as the static instance.
 */
#include "vehicles/InputManager.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"

void InputManager::Awake() {
    instance = this;
    if (dontDestroyOnLoad) Object::DontDestroyOnLoad(&gameObject());
}

bool InputManager::ControllerInputDetected() {
    for (int button = 0; button < kJoystickButtonCount; ++button)
        if (Input::GetKey(JoystickButtonKey(button))) return true;
    for (const char* axis : {"LeftAnalogHorizontal", "LeftAnalogVertical", "Triggers", "RightAnalogHorizontal",
                             "RightAnalogVertical"})
        if (Input::GetAxis(axis) != 0) return true;
    return false;
}

void InputManager::Update() {
    if (!autoDetectInputDevice) return;
    const bool controller = ControllerInputDetected();
    // Controller activity switches at once, but going back also needs a key press: a player who
    // merely lets go of the sticks stays on the controller.
    if (inputDevice != InputDevice::XboxController && controller) {
        inputDevice = InputDevice::XboxController;
        Log::Info("Switched to Controller input");
    } else if (inputDevice == InputDevice::XboxController && !controller && Input::anyKeyDown()) {
        inputDevice = InputDevice::Keyboard;
        Log::Info("Switched to Keyboard input");
    }
}
