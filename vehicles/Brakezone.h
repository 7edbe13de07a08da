#pragma once
#include "platform/core/Component.h"

// A trigger volume on the track before a sharp bend: computer racers inside keep to targetSpeed.
class Brakezone : public Component {
public:
    float targetSpeed = 50;  // top speed inside, in the vehicles' speed unit
};
