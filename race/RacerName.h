#pragma once
#include "platform/core/Component.h"

// The floating name tag over a computer racer.
class RacerName : public Component {
public:
    Ref<Object> target;  // the racer the tag belongs to
    bool initialized = false;
    void Initialize() { initialized = true; }
};
