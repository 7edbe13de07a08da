#pragma once
#include "platform/core/Component.h"

// The marker floating high above a racer (seen on the minimap).
class RacerPointer : public Component {
public:
    Ref<Object> target;  // the racer to follow
};
