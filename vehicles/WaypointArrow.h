#pragma once
#include "platform/core/Component.h"

class Statistics;

// On the player's vehicle: turns the scene's guide arrow (the object named "WaypointArrow") to
// point at the next route node the racer has to reach, while the race is on.
class WaypointArrow : public Component {
public:
    // DO NOT REORDER: the fields follow the design order.
    Ref<Statistics> _stats;       // the racer's, taken at start
    Ref<Object> waypointArrow;    // found by name at start; absent when the scene has none
    float rotateSpeed = 2;        // share of the remaining turn per second
    bool show = true;

    void Start() override;
    void Update() override;
};
