#pragma once
#include "platform/core/Vector2.h"

// A pointer event as a widget receives it.
struct PointerEventData {
    int pointerId = 0;
    Vector2 screenPosition;  // screen pixels, origin top-left, y down
    Vector2 position;        // canvas units of the widget's canvas, origin bottom-left, y up
};
