#pragma once
#include "platform/core/Component.h"

// Turns the displayed vehicle while the player drags it on the vehicle page.
class ObjectRotate : public Component {
public:
    float multiplier = 10;  // degrees per unit of horizontal pointer movement

    void Update() override;

private:
    bool dragging_ = false;  // the current press started on this object
};
