#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

// A radial (zoom) blur over the picture of the camera on the same object, while enabled: the
// sense of speed. The centre stays sharp and the streaks grow towards the edges.
class CameraBlurEffect : public Component {
public:
    float strength = 0.06f;  // how far a streak reaches towards the centre, as a fraction of the distance to it
    float sharpRadius = 0.2f;  // distance from the centre (fraction of the rectangle's height) that stays sharp
    Vector2 center{0.5f, 0.5f};  // viewport coordinates of the blur's centre
};
