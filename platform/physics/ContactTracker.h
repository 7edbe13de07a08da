#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

class btDispatcher;
class Collider;
class Rigidbody;

// Turns the contacts Bullet found in a step into the components' callbacks: enter for a pair of
// colliders that began to touch, stay for one still touching, exit for one that stopped (also
// when one of them left the world; a destroyed collider gets no calls and is not passed to
// anyone). Each side's callbacks go to every component of its collider's object and of its
// body's object. All calls are worked out first and each is checked just before it is made, so a
// callback may destroy, disable or move anything, itself included.
class ContactTracker {
public:
    // Surfaces closer than this count as touching (units).
    static constexpr float kContactOffset = 0.01f;

    // Reads the touching pairs after a step and makes the calls.
    void Update(btDispatcher& dispatcher);
    void Clear() { touching_.clear(); }

private:
    struct Contact {
        Vector3 point;
        Vector3 normal;  // towards collider a
        float separation;
        float impulse;  // N·s along the normal
    };
    // Two touching colliders, a being the one created first.
    struct Touch {
        Ref<Collider> a, b;
        Ref<Rigidbody> bodyA, bodyB;
        Vector3 velocityA, velocityB;  // of the bodies before the step (m/s)
        bool trigger = false;
        std::vector<Contact> contacts;
    };
    enum class Phase { Enter, Stay, Exit };
    using Key = std::pair<std::uint64_t, std::uint64_t>;  // the colliders' serials, a's first

    static std::map<Key, Touch> Read(btDispatcher& dispatcher);
    static Vector3 VelocityOf(const Rigidbody* body);
    static void Call(Phase phase, const Touch& touch, bool sideA);

    std::map<Key, Touch> touching_;
};
