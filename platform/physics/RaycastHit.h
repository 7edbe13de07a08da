#pragma once
#include "platform/core/Vector3.h"

class Collider;
class Rigidbody;

// Where a ray met a collider. The pointers are valid during the frame; keep a Ref to remember them.
struct RaycastHit {
    Vector3 point;                   // world position of the hit
    Vector3 normal;                  // unit surface normal at the hit, facing the ray's origin side
    float distance = 0;              // from the ray's origin to the point (units)
    Collider* collider = nullptr;    // what was hit
    Rigidbody* rigidbody = nullptr;  // the body the collider moves with; null when static
};
