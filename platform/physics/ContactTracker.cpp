/*
 * Turns the difference between two steps' touching pairs into enter, stay and exit callbacks.
 * Update has Read fold Bullet's manifolds into one Touch per collider pair, then walks that sorted
 * map alongside touching_ to pick a phase for each pair. Only when the list is complete and
 * touching_ replaced does Call run the components' callbacks, once for each side. The touches hold
 * Refs, so whatever an earlier callback destroyed reads as null later.
 */
#include "platform/physics/ContactTracker.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "platform/core/Object.h"
#include "platform/physics/BodyEntry.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderEntry.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

// A static collider, or a body without an entry, counts as standing still.
Vector3 ContactTracker::VelocityOf(const Rigidbody* body) {
    return body && body->entry_ ? body->entry_->velocityBeforeStep : Vector3::zero();
}

std::map<ContactTracker::Key, ContactTracker::Touch> ContactTracker::Read(btDispatcher& dispatcher) {
    std::map<Key, Touch> out;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const PhysicsProxy* proxy0 = PhysicsProxy::Of(manifold->getBody0());
        const PhysicsProxy* proxy1 = PhysicsProxy::Of(manifold->getBody1());
        if (!proxy0 || !proxy1) continue;
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            // Bullet also keeps points whose surfaces are slightly apart: a distance of 0.005
            // counts as touching, 0.02 does not. A pair with no point left gets no Touch, which
            // ends it as an exit.
            if (point.getDistance() > kContactOffset) continue;
            // The solid colliders of a body share one Bullet object, so the collider is looked up
            // for each point, not once per manifold.
            const ColliderEntry* entry0 = proxy0->ColliderAt(point.m_partId0, point.m_index0);
            const ColliderEntry* entry1 = proxy1->ColliderAt(point.m_partId1, point.m_index1);
            if (!entry0 || !entry1) continue;
            Collider* c0 = entry0->collider;
            Collider* c1 = entry1->collider;
            // The lower serial becomes side a, so a pair has the same key whichever order Bullet
            // reports it in: serials 7 and 3 give {3, 7} with swap set.
            const bool swap = c1->serial_ < c0->serial_;
            const Key key = swap ? Key{c1->serial_, c0->serial_} : Key{c0->serial_, c1->serial_};
            auto [it, inserted] = out.try_emplace(key);
            Touch& touch = it->second;
            // Data of the whole pair is filled in at its first point; later points, from this or
            // another manifold, only add contacts.
            if (inserted) {
                Rigidbody* body0 = proxy0->rigidbody;
                Rigidbody* body1 = proxy1->rigidbody;
                touch.a = swap ? c1 : c0;
                touch.b = swap ? c0 : c1;
                touch.bodyA = swap ? body1 : body0;
                touch.bodyB = swap ? body0 : body1;
                touch.velocityA = VelocityOf(touch.bodyA.get());
                touch.velocityB = VelocityOf(touch.bodyB.get());
                touch.trigger = proxy0->trigger || proxy1->trigger;
            }
            // For a trigger pair the Touch alone is enough, as its callbacks carry no contact
            // data.
            if (touch.trigger) continue;
            // Bullet's normal points from body 1 towards body 0.
            const Vector3 normal = FromBullet(point.m_normalWorldOnB);
            // Stored normals point towards a, hence the flip when a is Bullet's body 1.
            touch.contacts.push_back({FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5),
                                      swap ? -normal : normal, static_cast<float>(point.getDistance()),
                                      static_cast<float>(point.getAppliedImpulse())});
        }
    }
    return out;
}

void ContactTracker::Update(btDispatcher& dispatcher) {
    std::map<Key, Touch> now = Read(dispatcher);
    std::vector<std::pair<Phase, Touch>> calls;
    auto before = touching_.begin();
    auto after = now.begin();
    while (before != touching_.end() || after != now.end()) {
        // Both maps are sorted by key, so one pass compares them. With {1,2}, {3,4} before and
        // {3,4}, {5,6} now, the calls are exit for {1,2}, stay for {3,4} and enter for {5,6}.
        if (after == now.end() || (before != touching_.end() && before->first < after->first)) {
            calls.emplace_back(Phase::Exit, before++->second);
        } else if (before == touching_.end() || after->first < before->first) {
            calls.emplace_back(Phase::Enter, after++->second);
        } else {
            // Stay takes the new Touch, which has this step's contacts and velocities; an exit has
            // only the old one.
            calls.emplace_back(Phase::Stay, after++->second);
            ++before;
        }
    }
    // Replaced before the first callback; calls holds its own copies, so a Clear from a callback
    // cannot upset the loop below.
    touching_ = std::move(now);
    for (const auto& [phase, touch] : calls) {
        Call(phase, touch, true);
        Call(phase, touch, false);
    }
}

void ContactTracker::Call(Phase phase, const Touch& touch, bool sideA) {
    Collider* self = (sideA ? touch.a : touch.b).get();
    Collider* other = (sideA ? touch.b : touch.a).get();
    if (!self || !other) return;
    Rigidbody* selfBody = (sideA ? touch.bodyA : touch.bodyB).get();

    Collision collision;
    if (!touch.trigger) {
        collision.collider = other;
        collision.rigidbody = (sideA ? touch.bodyB : touch.bodyA).get();
        if (phase != Phase::Exit) {
            // Each side sees its own velocity minus the other's: with a at 5 and b at 2 along an
            // axis, a is told 3 and b is told -3.
            collision.relativeVelocity = sideA ? touch.velocityA - touch.velocityB : touch.velocityB - touch.velocityA;
            for (const Contact& c : touch.contacts) {
                const Vector3 normal = sideA ? c.normal : -c.normal;
                collision.contacts.push_back({c.point, normal, c.separation, self, other});
                collision.impulse += normal * c.impulse;
            }
        }
    }

    Object* own = &self->gameObject();
    // Null when the body sits on the collider's own object, whose components would otherwise be
    // called twice.
    Object* bodyObject = selfBody && &selfBody->gameObject() != own ? &selfBody->gameObject() : nullptr;
    for (Object* receiver : {own, bodyObject}) {
        if (!receiver) continue;
        const Ref<Object> object = receiver;
        if (!object) continue;
        // A callback may add or remove components, so the loop runs over a copy of the list, held
        // as Refs.
        std::vector<Ref<Component>> components;
        for (const auto& c : receiver->components()) components.emplace_back(c.get());
        for (const Ref<Component>& ref : components) {
            Component* c = ref.get();
            // Checked again before each call, because the previous one may have destroyed the
            // component or either collider, or deactivated the object.
            if (!c || !object || !object->activeInHierarchy() || !touch.a || !touch.b) continue;
            if (touch.trigger) {
                switch (phase) {
                    case Phase::Enter:
                        c->OnTriggerEnter(*other);
                        break;
                    case Phase::Stay:
                        c->OnTriggerStay(*other);
                        break;
                    case Phase::Exit:
                        c->OnTriggerExit(*other);
                        break;
                }
            } else {
                switch (phase) {
                    case Phase::Enter:
                        c->OnCollisionEnter(collision);
                        break;
                    case Phase::Stay:
                        c->OnCollisionStay(collision);
                        break;
                    case Phase::Exit:
                        c->OnCollisionExit(collision);
                        break;
                }
            }
        }
    }
}
