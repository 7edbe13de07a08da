#pragma once
#include <cstdint>
#include <vector>

class btCollisionObject;
class Rigidbody;
struct ColliderEntry;

// What one Bullet collision object stands for: a body's compound of solid colliders, or one
// collider of its own (static, or a trigger). The collision object's user pointer points here;
// the pair filter, the contact reader and the ray casts read it.
struct PhysicsProxy {
    Rigidbody* rigidbody = nullptr;         // the body it moves with; null for a static collider
    bool trigger = false;                   // a trigger collider
    bool dynamic = false;                   // moved by the simulation (a non-kinematic body)
    std::uint32_t layers = 0;               // one bit per layer of its colliders
    std::vector<ColliderEntry*> colliders;  // compound children in child order, or the one collider

    // The collider a contact or ray hit belongs to, from Bullet's part and index: a compound's
    // children report part -1 and their child index. Anything else (a triangle of a mesh child)
    // is taken as the first collider.
    ColliderEntry* ColliderAt(int part, int index) const;
    static PhysicsProxy* Of(const btCollisionObject* object);
};
