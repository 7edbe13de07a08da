#pragma once
#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

class Collider;
class PhysicsWorld;
class Rigidbody;

// A tyre's grip against its slip: from (0, 0) rising to the extremum, then to the asymptote, flat
// beyond; both segments are cubic Hermite curves with zero slope at their ends; the whole curve
// is multiplied by stiffness (0 turns the grip off).
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;    // m/s
    float extremumValue = 1.0f;   // × load, or N (see WheelCollider::frictionInNewtons)
    float asymptoteSlip = 0.8f;   // m/s
    float asymptoteValue = 0.5f;  // as extremumValue
    float stiffness = 1.0f;

    float Evaluate(float slip) const;  // of |slip|
};

// The suspension's spring: spring in N/m, damper in N·s/m, targetPosition 0 (fully extended)
// … 1 (compressed).
struct JointSpring {
    float spring = 35000;
    float damper = 4500;
    float targetPosition = 0.5f;
};

// What a wheel touches this step.
struct WheelHit {
    Collider* collider = nullptr;  // what the wheel stands on; null once it is destroyed
    Vector3 point;                 // contact point, world
    Vector3 normal;                // ground normal at the contact
    Vector3 forwardDir;            // the wheel's rolling direction along the ground
    Vector3 sidewaysDir;           // across it, to the wheel's right
    float force = 0;               // suspension force, N
    float forwardSlip = 0;         // m/s: tread speed minus ground speed along forwardDir (see below)
    float sidewaysSlip = 0;        // m/s: ground speed along sidewaysDir
};

// A ray-cast wheel on the Rigidbody above it: suspension, spin and tyre forces, simulated by its
// world once per physics step after the fixed updates and before the rigid bodies move (see
// WheelSimulation). It registers with its scene's world while enabled on an active object.
//
// Geometry: `center` is the wheel's centre at full compression; the suspension lets it hang down
// the object's −Y to center − up·suspensionDistance (full extension). The ray runs from the top
// of the fully compressed wheel to the bottom of the fully extended one; the closest hit on a
// layer the wheel's own layer collides with counts (triggers and the wheel's own body never).
//
// Suspension: F = spring·(compression − suspensionDistance·targetPosition) + damper·(compression
// rate), never pulling, measured along the wheel's up axis (the compression is the travel used up
// along it). It reaches the body through the contact, so it pushes there along the ground's
// normal: a strut tilted with a pitched body does not push the car along the ground by itself.
// The damping part is held to what stops the compression in one step, so stiff dampers cannot
// make it jitter.
//
// Spin: inertia 0.5·mass·radius²; motorTorque drives it, the tyre's longitudinal force·radius
// reacts, brakeTorque slows it down to a stop (never reverses it) and wheelDampingRate (N·m per
// rad/s) drags it; rpm reads it. An airborne wheel spins freely.
//
// Tyre: the grip available is the friction curve's value at the current slip, where a slip below
// the extremum slip reads as the extremum (a tyre that is not sliding holds up to its peak grip),
// times the load (the suspension force). Within that grip the tyre and the wheel's spin are
// solved together with the other wheels of the body, so that the contact neither slides sideways
// nor slips along the heading after the step (gravity included: a braked car stays put on a
// slope); the longitudinal and lateral forces together stay inside the friction ellipse of the
// two grips. Beyond the extremum the curve's falling part makes a sliding tyre keep sliding:
// wheelspin, locked brakes, drifts.
//
// Slip sign convention: forwardSlip = tread speed (ω·r) − ground speed along the heading, so it is
// positive while the wheel spins faster than the ground (accelerating) and negative while it
// locks (braking); sidewaysSlip is the ground velocity component along sidewaysDir (positive
// while the wheel slides to its right). Both are read at the start of the step, before the tyres
// push: a tyre that grips reads a few hundredths, one that slides reads its sliding speed.
//
// Friction units: frictionInNewtons false (default) reads the curves' values as multiples of the
// wheel's load (values near 1); true reads them as forces in newtons (values in the thousands),
// scaled by load / (sprung weight at rest), for vehicle models tuned that way (set all four
// values then: the defaults are load multiples).
//
// A wheel on a kinematic body (or on no body) senses the ground and spins, but pushes nothing.
class WheelCollider : public Component {
public:
    WheelCollider() = default;
    // A copy (Instantiate) takes the settings and the driver's inputs; it starts at rest.
    WheelCollider(const WheelCollider& other);
    ~WheelCollider() override;

    // --- geometry and suspension (vehicle data) ---
    Vector3 center;                  // wheel centre at full compression, in the object's frame
    float radius = 0.5f;             // m
    float suspensionDistance = 0.3f; // travel, m
    JointSpring suspensionSpring;
    float forceAppPointDistance = 0; // m above the contact (along the wheel's up) where the tyre forces act
    float mass = 20;                 // kg
    float wheelDampingRate = 0.25f;  // N·m per rad/s of spin
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction;
    bool frictionInNewtons = false;

    // --- driver's inputs, read every physics step ---
    float motorTorque = 0;  // N·m, signed: positive drives the wheel forward
    float brakeTorque = 0;  // N·m, ≥ 0
    float steerAngle = 0;   // degrees about the local up axis, positive to the right

    // --- state ---
    float rpm() const;  // revolutions per minute, positive rolling forward
    bool isGrounded() const { return grounded_; }
    // The share of the body's mass this wheel carries: the body's mass over the number of
    // enabled wheels on it, as of the last physics step (0 before one, or without a dynamic body).
    float sprungMass() const { return sprungMass_; }
    Rigidbody* attachedRigidbody() const;

    // False, leaving hit untouched, while the wheel touches nothing.
    bool GetGroundHit(WheelHit& hit) const;
    // The visual wheel's pose: suspension, steer and spin applied.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class WheelSimulation;
    void ResetState();

    float angularVelocity_ = 0;  // rad/s about the axle, positive rolling forward
    float spinAngle_ = 0;        // degrees, for the visual pose
    float compression_ = 0;      // m, 0 … suspensionDistance
    bool grounded_ = false;
    WheelHit hit_;               // hit_.collider unused: groundCollider_ is the safe copy
    Ref<Collider> groundCollider_;
    float sprungMass_ = 0;
    PhysicsWorld* world_ = nullptr;  // the world it is registered with
};
