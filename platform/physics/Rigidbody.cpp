/*
 * Keeps a body's settings and gathers its forces for a PhysicsWorld to apply. While entry_ is set,
 * velocities and sleep state are read from and written to the Bullet body directly; without it,
 * velocities go to plain fields. Settings that the Bullet body must follow are stored here and
 * only bump a version number, so setters can be called whether or not the body is registered.
 * Forces and torques add up in pending_ by mode. OnEnable registers the body with its scene's
 * world; OnDisable and the destructor take it out.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/BodyEntry.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
bool NonZero(const Vector3& v) { return v.x != 0 || v.y != 0 || v.z != 0; }
}  // namespace

// A copy (Instantiate) takes the settings; it starts at rest and unregistered.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      maxAngularVelocity_(other.maxAngularVelocity_),
      isKinematic_(other.isKinematic_),
      useGravity_(other.useGravity_),
      constraints_(other.constraints_),
      centerOfMass_(other.centerOfMass_) {}

// world_ is null for a body that is not registered, so one destroyed without ever being enabled
// touches no world. The removal runs in the destructor's body, while all fields are still intact.
Rigidbody::~Rigidbody() {
    if (world_) world_->Remove(*this);
}

void Rigidbody::SetMass(float mass) {
    // The floor keeps the mass positive, since AddForce divides impulses by it; a mass of 0
    // becomes 1e-7.
    mass_ = std::max(mass, 1e-7f);
    SettingsChanged();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool use) {
    if (use == useGravity_) return;
    useGravity_ = use;
    SettingsChanged();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    SettingsChanged();
}

// A point set by the game wins over the computed one, even before the body is in a world.
Vector3 Rigidbody::centerOfMass() const {
    if (centerOfMass_) return *centerOfMass_;
    return entry_ ? FromBullet(entry_->massFrame.getOrigin()) : Vector3::zero();
}

void Rigidbody::SetCenterOfMass(const Vector3& localPoint) {
    centerOfMass_ = localPoint;
    SettingsChanged();
}

void Rigidbody::ResetCenterOfMass() {
    centerOfMass_.reset();
    SettingsChanged();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    // The scale is left out on purpose, as the centre of mass is in the unscaled frame: (0, 1, 0)
    // on an unrotated object scaled by 2 lies 1 unit above its position, not 2.
    return transform().position() + transform().rotation() * centerOfMass();
}

Vector3 Rigidbody::velocity() const { return entry_ ? FromBullet(entry_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (!entry_) {
        velocity_ = velocity;
        return;
    }
    entry_->body->setLinearVelocity(ToBullet(velocity));
    // Bullet does not wake a sleeping body when its velocity is set, so a moving one must be
    // activated here. A zero velocity leaves a sleeping body asleep.
    if (NonZero(velocity)) entry_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return entry_ ? FromBullet(entry_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    if (!entry_) {
        angularVelocity_ = angularVelocity;
        return;
    }
    entry_->body->setAngularVelocity(ToBullet(angularVelocity));
    if (NonZero(angularVelocity)) entry_->body->activate(true);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    // The spin adds ω × r, with r measured from the centre of mass: at ω = (0, 2, 0), a point 3
    // units along +X gains (0, 0, -6).
    return velocity() + Vector3::Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::GetRelativePointVelocity(const Vector3& localPoint) const {
    return GetPointVelocity(transform().TransformPoint(localPoint));
}

Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::SetPosition(const Vector3& position) { transform().SetPosition(position); }
void Rigidbody::SetRotation(const Quaternion& rotation) { transform().SetRotation(rotation); }

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // A zero vector returns before pending_.any is set, so it does not count as a push.
    if (!NonZero(force)) return;
    switch (mode) {
        case ForceMode::Force:
            pending_.force += force;
            break;
        case ForceMode::Acceleration:
            pending_.acceleration += force;
            break;
        case ForceMode::Impulse:
            // Divided by the mass at the time of the call, so a later SetMass does not change it:
            // 10 N·s on 2 kg adds 5 m/s. Force is kept in newtons instead.
            pending_.velocityChange += force / mass_;
            break;
        case ForceMode::VelocityChange:
            pending_.velocityChange += force;
            break;
    }
    pending_.any = true;
}

void Rigidbody::AddRelativeForce(const Vector3& localForce, ForceMode mode) {
    AddForce(transform().rotation() * localForce, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!NonZero(torque)) return;
    switch (mode) {
        case ForceMode::Force:
            pending_.torque += torque;
            break;
        case ForceMode::Acceleration:
            pending_.angularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            // Unlike the impulse in AddForce, this is stored undivided: the spin it gives depends
            // on the body's inertia, not on mass_ alone.
            pending_.angularImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            pending_.angularVelocityChange += torque;
            break;
    }
    pending_.any = true;
}

void Rigidbody::AddRelativeTorque(const Vector3& localTorque, ForceMode mode) {
    AddTorque(transform().rotation() * localTorque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    AddForce(force, mode);
    // The lever arm uses the centre of mass at the time of the call. A force (0, 0, 10) applied 2
    // units along +X from it gives the torque (0, -20, 0); one through the centre gives zero,
    // which AddTorque drops.
    AddTorque(Vector3::Cross(worldPoint - worldCenterOfMass(), force), mode);
}

void Rigidbody::Sleep() {
    if (!entry_ || isKinematic_) return;
    entry_->body->setLinearVelocity(btVector3(0, 0, 0));
    entry_->body->setAngularVelocity(btVector3(0, 0, 0));
    entry_->body->setActivationState(ISLAND_SLEEPING);
    // Pushes gathered before the call are dropped, or they would still be waiting for the next
    // step.
    pending_ = {};
}

void Rigidbody::WakeUp() {
    if (entry_) entry_->body->activate(true);
}

bool Rigidbody::IsSleeping() const { return entry_ && entry_->body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::OnEnable() { PhysicsWorld::Of(*gameObject().scene()).Add(*this); }

void Rigidbody::OnDisable() {
    if (world_) world_->Remove(*this);
}
