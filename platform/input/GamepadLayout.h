#pragma once

// The one game controller the input layer knows: an Xbox-style pad. The back-end translates its
// controller library's layout into this one; several connected pads merge into one.

// Analogue controls. Sticks and the d-pad read −1..1 with right and UP positive (a back-end
// whose library reports y downwards negates it); triggers read 0 (released) .. 1 (pulled).
enum class GamepadAxis : int {
    LeftStickX,
    LeftStickY,
    RightStickX,
    RightStickY,
    LeftTrigger,
    RightTrigger,
    DPadX,
    DPadY,
    Count  // not an axis
};

constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::Count);

// Button numbers of the layout (controller button n is KeyCode::JoystickButton0 + n). Plain
// numbers, so they pass straight to InputFeed::ControllerButton.
namespace GamepadButton {
enum : int {
    A = 0,
    B = 1,
    X = 2,
    Y = 3,
    LB = 4,
    RB = 5,
    Back = 6,
    Start = 7,
    LeftStickClick = 8,
    RightStickClick = 9,
    Guide = 10,
};
}  // namespace GamepadButton
