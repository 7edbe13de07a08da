#pragma once
#include "platform/core/Component.h"

// The player vehicle's camera rig and input relay.
class VehicleCamera : public Component {
public:
    // Set when the player's race ends: every vehicle stops driving.
    static inline bool raceCompleted = false;

    bool raceStarted = false;
    void startRace() { raceStarted = true; }
};
