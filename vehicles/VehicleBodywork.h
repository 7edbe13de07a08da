#pragma once

class Collider;

// The physics surface of every vehicle's body shell: smooth painted metal. Vehicles that touch
// glance off each other and off the barriers instead of locking together, so a nudge in traffic
// does not drag both cars into the wall.
class VehicleBodywork {
public:
    static constexpr const char* kMaterial = "Bodywork";
    static constexpr float kFriction = 0.02f;

    // Gives `hull` the bodywork surface (registering it on first use).
    static void Apply(Collider& hull);
};
