#pragma once
#include "platform/core/Component.h"

// Follows its racer along the route and measures how much of the race it has covered.
class ProgressTracker : public Component {
public:
    float progressDistance = 0;  // distance along the route, unbounded (grows lap after lap)
    float raceCompletion = 0;    // percent of the whole race covered, two decimals
};
