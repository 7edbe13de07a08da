#pragma once
#include "platform/core/Vector3.h"

class Collider;

// One point where two colliders touch, seen from the collider receiving the callback.
struct ContactPoint {
    Vector3 point;                     // world position, midway between the two surfaces
    Vector3 normal;                    // unit, pointing from the other collider towards this one
    float separation = 0;              // distance between the surfaces, negative when they overlap (units)
    Collider* thisCollider = nullptr;  // valid during the callback; keep a Ref to remember it
    Collider* otherCollider = nullptr;
};
