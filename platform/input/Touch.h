#pragma once
#include "platform/core/Vector2.h"

// Where one finger is in the frame's life of its touch: Began the frame it lands, Moved or
// Stationary while it stays, Ended (or Canceled, when the window loses focus) the frame it
// lifts; the frame after that it is gone.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;       // the back-end's id for the finger, unique while it touches
    Vector2 position{};      // pixels from the bottom-left corner of the screen, y up
    Vector2 deltaPosition{}; // pixels moved since the previous frame
    TouchPhase phase = TouchPhase::Canceled;
};
