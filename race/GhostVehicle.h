#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"

// Records the player's lap and replays the best one on a see-through copy.
class GhostVehicle : public Component {
public:
    struct VehicleState {
        Vector3 position;
        Quaternion rotation;
    };

    std::vector<VehicleState> vehicleState;       // the lap being recorded
    std::vector<VehicleState> vehicleStateCache;  // the best lap so far
    bool record = false;
    bool playing = false;

    void StartGhost() { playing = true; }
    void CacheValues() { vehicleStateCache = vehicleState; }
    void UseCachedValues() {
        if (!vehicleStateCache.empty()) vehicleState = vehicleStateCache;
    }
    void ClearValues() { vehicleState.clear(); }
};
