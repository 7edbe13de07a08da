#pragma once
#include "platform/core/Component.h"

// The marker floating high above a racer (seen on the minimap). It keeps the height it got at
// the start even when the racer climbs a hill.
class RacerPointer : public Component {
public:
    Ref<Object> target;       // the racer to follow
    float height = 25;        // units above the racer's starting height
    float wantedHeight = 0;   // the marker's fixed world height, computed once

    void Start() override;
    void Update() override;
};
