#pragma once
#include "platform/core/Component.h"

// A view into the scene. Disabled cameras draw nothing.
class Camera : public Component {
public:
    float fieldOfView = 60;        // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5;    // half the view height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;               // higher draws later (on top)
    float viewportX = 0, viewportY = 0, viewportWidth = 1, viewportHeight = 1;  // fractions of the screen
};
