#pragma once
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cstdint>
#include <memory>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/physics/PhysicsProxy.h"

class Rigidbody;

// A PhysicsWorld's state for one registered Rigidbody: its Bullet body and the compound of its
// solid colliders.
struct BodyEntry {
    Rigidbody* rigidbody = nullptr;
    PhysicsProxy proxy;
    btEmptyShape empty;  // the body's shape while it has no solid collider
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    bool inWorld = false;
    bool dirty = true;                  // the compound must be rebuilt before the next step or query
    bool kinematic = false;             // as built
    std::uint32_t settingsVersion = 0;  // Rigidbody::settingsVersion_ applied

    // The Bullet body's frame (centre of mass, principal axes) in the object's unscaled frame.
    btTransform massFrame = btTransform::getIdentity();
    btVector3 unitInertia{1, 1, 1};  // principal moments of inertia for 1 kg (kg·m²)

    // The object's pose as the world last set or saw it, to tell a teleport through the
    // Transform from the world's own writes.
    Vector3 knownPosition;
    Quaternion knownRotation;
    bool movedByTarget = false;  // a kinematic move is under way this step: write its target back

    Vector3 velocityBeforeStep;  // m/s, for the collisions' relative velocity
};
