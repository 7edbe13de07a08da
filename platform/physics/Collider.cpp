/*
 * Ties a collider to its scene's PhysicsWorld: enabling adds it, disabling or destroying takes it
 * out. The setters touch no Bullet object; they bump counters that let the world find out what to
 * rebuild.
 */
#include "platform/physics/Collider.h"

#include <atomic>

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
std::atomic<std::uint64_t> g_nextSerial{1};
}

Collider::Collider() : serial_(g_nextSerial++) {}

// A copy (Instantiate) takes the settings, never the registration.
Collider::Collider(const Collider& other)
    : Component(other),
      isTrigger_(other.isTrigger_),
      material_(other.material_),
      shapeVersion_(other.shapeVersion_),
      materialVersion_(other.materialVersion_),
      serial_(g_nextSerial++) {}

Collider::~Collider() {
    // Covers a collider destroyed while still registered, so that the world keeps no pointer to
    // it.
    if (world_) world_->Remove(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    // Setting the same value again must not cause a rebuild.
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetMaterial(std::string name) {
    material_ = std::move(name);
    // shapeVersion_ stays as it is, since a material does not alter the geometry.
    ++materialVersion_;
    ++settingsChanges_;
}

Rigidbody* Collider::attachedRigidbody() const { return PhysicsWorld::FindBody(transform()); }

void Collider::OnEnable() { PhysicsWorld::Of(*gameObject().scene()).Add(*this); }

void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
}
