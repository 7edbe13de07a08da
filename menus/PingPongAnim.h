#pragma once
#include "platform/core/Component.h"

// A steady pulse: scales its object towards (ScaleVal, ScaleVal) and back, for ever.
class PingPongAnim : public Component {
public:
    float AnimSpeed = 1;    // scale units per second (scene data)
    float ScaleVal = 1.1f;  // scale at the far end of the pulse

    void Start() override;
};
