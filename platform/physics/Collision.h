#pragma once
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/physics/ContactPoint.h"

class Collider;
class Object;
class Rigidbody;
class Transform;

// What OnCollisionEnter, OnCollisionStay and OnCollisionExit tell a component about the other
// side. The pointers are valid during the callback; keep a Ref to remember anything.
struct Collision {
    Collider* collider = nullptr;    // the other collider (never null)
    Rigidbody* rigidbody = nullptr;  // the body the other collider moves with; null when static
    // This body's velocity minus the other's, at their centres of mass before the step resolved
    // the contact (m/s); zero on exit.
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;  // empty on exit
    // Total impulse the step applied to this side to keep the two apart (N·s).
    Vector3 impulse;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    // The other collider's object, and the transform of what was hit (the other body's, else the
    // other collider's).
    Object& gameObject() const;
    Transform& transform() const;
};
