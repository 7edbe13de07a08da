#pragma once
#include <string>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/input/GamepadLayout.h"
#include "platform/input/KeyCode.h"

// One thing the player did, as a back-end or a script reports it. Only the fields of its type are
// meaningful.
struct InputEvent {
    enum class Type {
        Key,                     // key, down (mouse and controller buttons are keys too)
        MouseMove,               // position
        TouchBegin,              // fingerId, position
        TouchMove,               // fingerId, position
        TouchEnd,                // fingerId, position
        TouchCancel,             // fingerId
        ControllerConnected,     // name
        ControllerDisconnected,  // name
        ControllerAxis,          // axis, value
        Acceleration,            // acceleration
        FocusLost,
    };

    Type type = Type::Key;
    KeyCode key = KeyCode::None;
    bool down = false;               // pressed (true) or released
    int fingerId = 0;                // the back-end's id for the finger
    Vector2 position{};              // pixels from the bottom-left corner, y up
    GamepadAxis axis = GamepadAxis::LeftStickX;
    float value = 0;                 // see GamepadAxis for the ranges
    Vector3 acceleration{};          // in g, device axes (see Input::acceleration)
    std::string name{};              // the controller's name

    bool operator==(const InputEvent&) const = default;
};
