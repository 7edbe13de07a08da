#pragma once
#include <string>

#include "platform/input/GamepadLayout.h"
#include "platform/input/KeyCode.h"

// One entry of the input axis table: a named axis (or virtual button) and what drives it. Several
// entries may share a name (the keyboard's "Horizontal" and the controller's); the name then
// reads the entry furthest from 0, and as a button it is held while any of its entries is.
struct InputAxis {
    enum class Source {
        Keys,           // the key pairs below, ramped (a virtual button: positive keys only)
        MouseMovement,  // the mouse's movement this frame
        Controller,     // one controller axis
    };

    std::string name{};
    Source source = Source::Keys;

    // --- Keys: while a positive key is held the axis heads for +1, a negative key −1, both 0 ---
    KeyCode negativeKey = KeyCode::None;
    KeyCode positiveKey = KeyCode::None;
    KeyCode altNegativeKey = KeyCode::None;
    KeyCode altPositiveKey = KeyCode::None;
    float gravity = 0;      // units per second back towards 0 while no key is held
    float sensitivity = 1;  // Keys: units per second towards ±1; otherwise a factor on the reading
    float dead = 0;         // |value| below this reads 0 (Controller: the range beyond is rescaled to 0..1)
    bool snap = false;      // pressing the opposite direction jumps to 0 before ramping on
    bool invert = false;    // negate the result

    // --- MouseMovement: 0 = x (pixels right), 1 = y (pixels up) ---
    int mouseAxis = 0;
    // --- Controller ---
    GamepadAxis controllerAxis = GamepadAxis::LeftStickX;
};
