#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"

// The sun: a directional light shining along its object's forward axis. The renderer uses the
// first enabled light of the active scene (then of the other live scenes); without one, surfaces
// get the ambient light only.
class Light : public Component {
public:
    Color color = Color{1.0f, 0.96f, 0.88f};  // a warm white
    float intensity = 1;                      // multiplies color
};
