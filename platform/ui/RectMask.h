#pragma once
#include "platform/core/Component.h"

// Clips the widgets below this object (and its own graphics) to its RectTransform's rectangle,
// for drawing and for pointer hits alike.
class RectMask : public Component {};
