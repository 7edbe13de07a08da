#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsProxy.h"

class Collider;
class Rigidbody;
class Transform;

// A PhysicsWorld's state for one registered collider: where it is placed in Bullet and what that
// placement was built from, so that the world notices when the collider or its object changed.
// The shape's user pointer points here.
struct ColliderEntry {
    Collider* collider = nullptr;

    // --- what the placement was built from ---
    bool placed = false;                     // false until the next refresh places it
    Rigidbody* placedBody = nullptr;         // the body it moves with; null = static
    std::vector<const Transform*> ancestry;  // its object's parents, nearest first, when placedBody was found
    // Sum of Transform::changeCount() over the object and its ancestors when its pose was last
    // read: equal again (same ancestry) means nothing on the chain has moved since.
    std::uint64_t poseStamp = ~std::uint64_t{0};
    // The root of its object's hierarchy and that root's subtree change count when the entry was
    // last brought up to date: a static collider whose root shows the same count has not moved.
    const Transform* root = nullptr;
    std::uint64_t rootStamp = 0;
    bool trigger = false;
    bool convex = false;  // built convex for a moving body or a trigger
    int layer = 0;
    Vector3 scale;  // the object's world scale
    std::uint32_t shapeVersion = 0;

    // --- material, averaged with the other side's on contact ---
    float friction = 0;
    float bounciness = 0;
    std::uint32_t materialVersion = ~0u;  // Collider::materialVersion_ it was read at (none yet)
    std::uint64_t materialsRegistryVersion = 0;

    std::unique_ptr<ColliderShape> shape;  // null when the collider's data describe no shape

    // --- a solid collider of a body: one child of the body's compound ---
    Vector3 positionInBody;  // pose in the body object's unscaled frame when the compound was built
    Quaternion rotationInBody;

    // --- a static collider or a trigger: a collision object of its own ---
    PhysicsProxy proxy;
    std::unique_ptr<btCollisionObject> object;
    Vector3 position;  // the object's world pose `object` was last put at
    Quaternion rotation;

    bool isMember() const { return placedBody && !trigger; }
};
