#pragma once
#include "platform/core/Vector2.h"

// One pointer report from the input layer: the mouse (pointer 0 by convention) or one finger of
// a touch screen (each finger keeps its id from down to up).
struct PointerEvent {
    enum class Type {
        Down,    // button pressed or finger touched
        Move,    // moved (ignored unless the pointer is down)
        Up,      // button released or finger lifted
        Cancel,  // the system took the pointer away: released without a click
    };
    Type type = Type::Down;
    int pointerId = 0;
    Vector2 position;  // screen pixels, origin top-left, y down
};
