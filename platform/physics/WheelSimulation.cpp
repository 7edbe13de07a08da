#include "platform/physics/WheelSimulation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/MathUtil.h"
#include "platform/core/Object.h"
#include "platform/physics/BodyEntry.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace {
// Sequential-impulse passes over a body's tyre rows: enough for four to six wheels to agree.
constexpr int kIterations = 8;
constexpr float kShortest = 1e-4f;  // m: radius and travel below this are taken as this

// The grip a tyre has at this slip: below the extremum it is not sliding and holds up to the peak.
float Grip(const WheelFrictionCurve& curve, float slip) {
    return curve.Evaluate(std::max(std::fabs(slip), curve.extremumSlip));
}

// The wheel's spin once the brake has taken off what it may, never past standstill.
float Braked(float spin, float brakeStep) { return MathUtil::MoveTowards(spin, 0, brakeStep); }

int LayerOf(const Object& o) { return o.layer() >= 0 && o.layer() < 32 ? o.layer() : 0; }
}  // namespace

// What a body's tyres work against: the velocities it will have after this step from everything
// but them, and how an impulse at a point changes them.
struct WheelSimulation::BodyState {
    float inverseMass = 0;
    btMatrix3x3 inverseInertia;  // world axes
    btVector3 angularFactor{1, 1, 1};
    Vector3 centerOfMass;
    Vector3 velocity;
    Vector3 angularVelocity;

    Vector3 SpinPerImpulse(const Vector3& point, const Vector3& direction) const {
        const btVector3 turn = ToBullet(Vector3::Cross(point - centerOfMass, direction));
        return FromBullet(angularFactor * (inverseInertia * turn));
    }
    Vector3 PointVelocity(const Vector3& point) const {
        return velocity + Vector3::Cross(angularVelocity, point - centerOfMass);
    }
    void Apply(const Vector3& direction, const Vector3& spinPerImpulse, float impulse) {
        velocity += direction * (impulse * inverseMass);
        angularVelocity += spinPerImpulse * impulse;
    }
};

void WheelSimulation::Add(WheelCollider& wheel) { wheels_.push_back(&wheel); }

void WheelSimulation::Remove(WheelCollider& wheel) { std::erase(wheels_, &wheel); }

void WheelSimulation::Step(PhysicsWorld& world, float step) {
    if (!(step > 0)) return;
    // The wheels grouped by the body they ride on, groups in the order of their first wheel.
    contacts_.clear();
    owners_.clear();
    for (WheelCollider* wheel : wheels_) {
        if (!wheel->isActiveAndEnabled()) continue;  // destroyed this frame: leaves at its end
        Contact c;
        c.wheel = wheel;
        c.owner = PhysicsWorld::FindBody(wheel->transform());
        if (c.owner && (c.owner->world_ != &world || !c.owner->isActiveAndEnabled())) c.owner = nullptr;
        c.pushes = c.owner && !c.owner->isKinematic() && c.owner->entry_ && c.owner->entry_->inWorld;
        c.group = static_cast<size_t>(std::find(owners_.begin(), owners_.end(), c.owner) - owners_.begin());
        if (c.group == owners_.size()) owners_.push_back(c.owner);
        contacts_.push_back(c);
    }
    // Usually already so: a vehicle's wheels register one after the other.
    const auto byGroup = [](const Contact& a, const Contact& b) { return a.group < b.group; };
    if (!std::is_sorted(contacts_.begin(), contacts_.end(), byGroup))
        std::stable_sort(contacts_.begin(), contacts_.end(), byGroup);

    for (size_t first = 0; first < contacts_.size();) {
        size_t last = first + 1;
        while (last < contacts_.size() && contacts_[last].group == contacts_[first].group) ++last;
        Rigidbody* owner = contacts_[first].owner;
        const bool pushes = contacts_[first].pushes;
        const float sprungMass = pushes ? owner->mass() / static_cast<float>(last - first) : 0;
        for (size_t i = first; i < last; ++i) {
            contacts_[i].wheel->sprungMass_ = sprungMass;
            Sense(world, contacts_[i], step);
        }
        if (pushes) Solve(Predict(world, *owner, step), first, last);
        for (size_t i = first; i < last; ++i) Finish(contacts_[i], step);
        first = last;
    }
}

// Casts the wheel's ray, pushes the suspension and finds what the tyre may give this step.
void WheelSimulation::Sense(PhysicsWorld& world, Contact& c, float step) {
    WheelCollider& w = *c.wheel;
    const Transform& t = w.transform();
    const Quaternion rotation = t.rotation();
    const Vector3 up = rotation * Vector3::up();
    const float radius = std::max(w.radius, kShortest);
    const float travel = std::max(w.suspensionDistance, 0.0f);
    const Vector3 top = t.TransformPoint(w.center) + up * radius;

    c.inertia = std::max(0.5f * w.mass * radius * radius, 1e-6f);
    // The spin damping is part of what the tyre works against: it drags the car, not the tread.
    c.spinStart = (w.angularVelocity_ + w.motorTorque * step / c.inertia) /
                  (1 + std::max(w.wheelDampingRate, 0.0f) * step / c.inertia);
    c.brakeStep = std::max(w.brakeTorque, 0.0f) * step / c.inertia;

    const bool wasGrounded = w.grounded_;
    RaycastHit hit;
    w.grounded_ = world.Raycast(top, -up, 2 * radius + travel, PhysicsLayers::CollisionMask(LayerOf(w.gameObject())),
                                hit, false, c.owner);
    if (!w.grounded_) {
        w.compression_ = 0;
        w.groundCollider_.reset();
        return;
    }

    const float compression = std::clamp(travel - (hit.distance - 2 * radius), 0.0f, travel);
    c.forcePoint = hit.point + up * w.forceAppPointDistance;
    c.groundBody = hit.rigidbody;
    c.groundVelocity = hit.rigidbody ? hit.rigidbody->GetPointVelocity(hit.point) : Vector3::zero();
    const Vector3 ownVelocity = c.owner ? c.owner->GetPointVelocity(hit.point) : Vector3::zero();
    const Vector3 slipVelocity = ownVelocity - c.groundVelocity;

    // The suspension.
    const JointSpring& spring = w.suspensionSpring;
    const float rate = wasGrounded ? (compression - w.compression_) / step : -Vector3::Dot(slipVelocity, up);
    float damping = spring.damper * rate;
    if (w.sprungMass_ > 0) {
        const float stopping = w.sprungMass_ * std::fabs(rate) / step;
        damping = std::clamp(damping, -stopping, stopping);
    }
    const float load = std::max(spring.spring * (compression - travel * spring.targetPosition) + damping, 0.0f);
    w.compression_ = compression;
    // The spring pushes the body through the ground contact, so along the ground's normal: the
    // part of a tilted strut's push along the ground is carried by the tyre rows (a freely
    // rolling wheel carries none), else a pitched body would roll away by itself.
    if (c.pushes && load > 0) {
        c.owner->AddForceAtPosition(hit.normal * load, hit.point);
        if (c.groundBody) c.groundBody->AddForceAtPosition(-hit.normal * load, hit.point);
    }

    // The tyre's axes: rolling direction and its right, both along the ground.
    const Vector3 axle = rotation * Quaternion::AngleAxis(w.steerAngle, Vector3::up()) * Vector3::right();
    c.forward = Vector3::Cross(axle, hit.normal).normalized();
    c.sideways = Vector3::Cross(hit.normal, c.forward);

    WheelHit& h = w.hit_;
    h.point = hit.point;
    h.normal = hit.normal;
    h.forwardDir = c.forward;
    h.sidewaysDir = c.sideways;
    h.force = load;
    h.forwardSlip = w.angularVelocity_ * radius - Vector3::Dot(slipVelocity, c.forward);
    h.sidewaysSlip = Vector3::Dot(slipVelocity, c.sideways);
    w.groundCollider_ = hit.collider;

    // A wheel lying on its side (no rolling direction) or carrying nothing has no grip.
    float scale = load;
    if (w.frictionInNewtons) {
        const float restingWeight = w.sprungMass_ * world.gravity().magnitude();
        scale = restingWeight > 0 ? load / restingWeight : 0;
    }
    if (c.forward == Vector3::zero()) scale = 0;
    c.maxLongitudinal = std::max(Grip(w.forwardFriction, h.forwardSlip) * scale * step, 0.0f);
    c.maxLateral = std::max(Grip(w.sidewaysFriction, h.sidewaysSlip) * scale * step, 0.0f);
}

WheelSimulation::BodyState WheelSimulation::Predict(const PhysicsWorld& world, Rigidbody& body, float step) const {
    const BodyEntry& entry = *body.entry_;
    const btRigidBody& bullet = *entry.body;
    BodyState s;
    s.inverseMass = 1 / body.mass();
    // Bullet's body frame is the principal frame: I⁻¹ = R · diag(1 / (m · unit inertia)) · Rᵀ.
    const btMatrix3x3& axes = bullet.getWorldTransform().getBasis();
    const btVector3& unit = entry.unitInertia;
    const btVector3 inverse(s.inverseMass / std::max(unit.x(), btScalar(1e-9)),
                            s.inverseMass / std::max(unit.y(), btScalar(1e-9)),
                            s.inverseMass / std::max(unit.z(), btScalar(1e-9)));
    s.inverseInertia = axes.scaled(inverse) * axes.transpose();
    s.angularFactor = bullet.getAngularFactor();
    s.centerOfMass = body.worldCenterOfMass();

    // What the step will add besides the tyres (the suspension's pushes are pending by now).
    const Rigidbody::Pending& f = body.pending_;
    const Vector3 gravity = body.useGravity() ? world.gravity() : Vector3::zero();
    s.velocity = body.velocity() + f.velocityChange + (f.acceleration + gravity + f.force * s.inverseMass) * step;
    const btVector3 angularImpulse = ToBullet(f.angularImpulse + f.torque * step);
    s.angularVelocity = body.angularVelocity() + f.angularVelocityChange + f.angularAcceleration * step +
                        FromBullet(s.angularFactor * (s.inverseInertia * angularImpulse));
    return s;
}

// Finds the impulses that leave every contact of one body rolling without slip after the step,
// as far as each tyre's grip allows.
void WheelSimulation::Solve(const BodyState& start, size_t first, size_t last) {
    BodyState body = start;
    for (size_t i = first; i < last; ++i) {
        Contact& c = contacts_[i];
        if (!c.wheel->grounded_) continue;
        c.spinPerLongitudinal = body.SpinPerImpulse(c.forcePoint, c.forward);
        c.spinPerLateral = body.SpinPerImpulse(c.forcePoint, c.sideways);
        c.longitudinalResponse = body.inverseMass + Vector3::Dot(Vector3::Cross(c.forcePoint - body.centerOfMass, c.forward),
                                                                 c.spinPerLongitudinal);
        c.lateralResponse = body.inverseMass + Vector3::Dot(Vector3::Cross(c.forcePoint - body.centerOfMass, c.sideways),
                                                            c.spinPerLateral);
    }
    for (int pass = 0; pass < kIterations; ++pass) {
        for (size_t i = first; i < last; ++i) {
            Contact& c = contacts_[i];
            if (!c.wheel->grounded_) continue;
            const float radius = std::max(c.wheel->radius, kShortest);
            const float before = c.longitudinal, beforeLateral = c.lateral;

            // Along the heading the tread must match the ground. The wheel's spin after the step
            // falls with the impulse P (the ground's reaction), and the brake holds it at zero or
            // takes brakeStep off: the slip is piecewise linear and falling in P; find its zero.
            if (c.maxLongitudinal > 0) {
                const float a = c.longitudinalResponse;
                const float k = radius * radius / c.inertia;
                const float ground = Vector3::Dot(body.PointVelocity(c.forcePoint) - c.groundVelocity, c.forward);
                float p = c.longitudinal - ground / a;  // with the wheel held still
                const float freeSpin = c.spinStart - p * radius / c.inertia;
                if (freeSpin > c.brakeStep)
                    p = ((c.spinStart - c.brakeStep) * radius - ground + c.longitudinal * a) / (k + a);
                else if (freeSpin < -c.brakeStep)
                    p = ((c.spinStart + c.brakeStep) * radius - ground + c.longitudinal * a) / (k + a);
                c.longitudinal = std::clamp(p, -c.maxLongitudinal, c.maxLongitudinal);
            }
            // Across it the contact must not slide.
            if (c.maxLateral > 0) {
                const float ground = Vector3::Dot(body.PointVelocity(c.forcePoint) - c.groundVelocity, c.sideways);
                c.lateral = std::clamp(c.lateral - ground / c.lateralResponse, -c.maxLateral, c.maxLateral);
            }
            // Together they stay inside the friction ellipse.
            if (c.maxLongitudinal > 0 && c.maxLateral > 0) {
                const float x = c.longitudinal / c.maxLongitudinal, y = c.lateral / c.maxLateral;
                if (const float e = std::sqrt(x * x + y * y); e > 1) {
                    c.longitudinal /= e;
                    c.lateral /= e;
                }
            }
            body.Apply(c.forward, c.spinPerLongitudinal, c.longitudinal - before);
            body.Apply(c.sideways, c.spinPerLateral, c.lateral - beforeLateral);
        }
    }
}

// Spins the wheel on and hands the tyre's forces to the bodies.
void WheelSimulation::Finish(Contact& c, float step) {
    WheelCollider& w = *c.wheel;
    const float radius = std::max(w.radius, kShortest);
    const float spin = Braked(c.spinStart - c.longitudinal * radius / c.inertia, c.brakeStep);
    w.angularVelocity_ = spin;
    w.spinAngle_ = MathUtil::Repeat(w.spinAngle_ + spin * step * MathUtil::Rad2Deg, 360);

    if (!w.grounded_ || !c.pushes) return;
    const Vector3 force = (c.forward * c.longitudinal + c.sideways * c.lateral) / step;
    if (force == Vector3::zero()) return;
    c.owner->AddForceAtPosition(force, c.forcePoint);
    if (c.groundBody) c.groundBody->AddForceAtPosition(-force, c.forcePoint);
}
