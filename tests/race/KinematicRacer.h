#pragma once
#include "platform/core/Component.h"

class WaypointCircuit;

// Test driver: carries its racer's kinematic body along the route at a set speed, so that
// triggers fire, route nodes register and laps count as they do with real vehicles. It waits
// while its Car_Controller is not controllable (the grid before the start), and picks up a
// teleport (a respawn) from where the body was put.
class KinematicRacer : public Component {
public:
    float speed = 20;           // units per second along the route; negative drives backwards
    float laneOffset = 0;       // units to the right of the racing line
    bool turnedRound = false;   // faces against the route (for the wrong-way warning)
    bool flipped = false;       // lies on its roof
    float distance = 0;         // route distance of the body now

    void Start() override;
    void FixedUpdate() override;

private:
    float NearestDistance(const Vector3& position) const;
    Vector3 PoseAt(float d, Quaternion& rotation) const;

    Ref<WaypointCircuit> circuit_;
    Vector3 lastCommanded_;
    bool placed_ = false;
};
