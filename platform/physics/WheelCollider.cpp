/*
 * Holds a wheel's settings and last simulated state, and derives from them the friction, ground
 * hit and visual pose that others read. The forces are not computed here: the wheel registers with
 * its scene's world, whose WheelSimulation steps it.
 */
#include "platform/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
// Cubic Hermite from (0, 0) to (1, 1) with zero slope at both ends.
float SmoothStep(float t) { return t * t * (3 - 2 * t); }
}  // namespace

// With the default curve a slip of 0.2 gives 0.5, and 0.6, halfway down the falling part, gives
// 0.75. Neither division can be by zero: each branch is reached only when its segment has a
// positive length.
float WheelFrictionCurve::Evaluate(float slip) const {
    const float s = std::fabs(slip);
    float value;
    if (s < extremumSlip)
        value = extremumValue * SmoothStep(s / extremumSlip);
    else if (s < asymptoteSlip)
        value = extremumValue +
                (asymptoteValue - extremumValue) * SmoothStep((s - extremumSlip) / (asymptoteSlip - extremumSlip));
    else
        value = asymptoteValue;
    return value * stiffness;
}

WheelCollider::WheelCollider(const WheelCollider& other)
    : Component(other),
      center(other.center),
      radius(other.radius),
      suspensionDistance(other.suspensionDistance),
      suspensionSpring(other.suspensionSpring),
      forceAppPointDistance(other.forceAppPointDistance),
      mass(other.mass),
      wheelDampingRate(other.wheelDampingRate),
      forwardFriction(other.forwardFriction),
      sidewaysFriction(other.sidewaysFriction),
      frictionInNewtons(other.frictionInNewtons),
      motorTorque(other.motorTorque),
      brakeTorque(other.brakeTorque),
      steerAngle(other.steerAngle) {}

WheelCollider::~WheelCollider() {
    if (world_) world_->Remove(*this);
}

float WheelCollider::rpm() const { return angularVelocity_ * 60 / (2 * std::numbers::pi_v<float>); }

Rigidbody* WheelCollider::attachedRigidbody() const { return PhysicsWorld::FindBody(transform()); }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    hit.collider = groundCollider_.get();
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform& t = transform();
    const Quaternion body = t.rotation();
    const float travel = std::max(suspensionDistance, 0.0f);
    // The wheel hangs by the travel not yet used up: 0.3 of travel with 0.1 compressed puts it 0.2
    // below the centre.
    position = t.TransformPoint(center) - body * Vector3::up() * (travel - compression_);
    // Spin is applied first and steering after it, so the axle turns with the steering.
    rotation = body * Quaternion::AngleAxis(steerAngle, Vector3::up()) *
               Quaternion::AngleAxis(spinAngle_, Vector3::right());
}

void WheelCollider::OnEnable() { PhysicsWorld::Of(*gameObject().scene()).Add(*this); }

void WheelCollider::OnDisable() {
    if (world_) world_->Remove(*this);
    ResetState();
}

// A wheel switched off comes back at rest, as its body does.
void WheelCollider::ResetState() {
    // spinAngle_ is kept, so the visual wheel does not jump. hit_ stays too, but GetGroundHit
    // ignores it while grounded_ is false.
    angularVelocity_ = 0;
    compression_ = 0;
    grounded_ = false;
    groundCollider_.reset();
    sprungMass_ = 0;
}
