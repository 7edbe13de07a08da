#pragma once
#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/RigidbodyConstraints.h"

struct BodyEntry;
class PhysicsWorld;

// Puts its object under the physics simulation, with the colliders on the object and below it
// (down to any Rigidbody further below) as its shape.
//
// The object's Transform and the body stay in step both ways: a dynamic body writes the
// Transform after every physics step, and a pose written to the Transform by anyone else is
// taken as a teleport at the next step (velocity kept). A kinematic body is not moved by the
// simulation but pushes dynamic ones: it follows its Transform (a teleport) or MovePosition /
// MoveRotation (a move over one step, at the speed that takes). Velocities and forces are in
// world axes, units per second; angular values in radians.
//
// Deactivating or disabling removes the body from the world (its colliders stay as static ones
// while the object is active); it comes back at rest.
class Rigidbody : public Component {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    // --- settings ---
    float mass() const { return mass_; }  // kg
    void SetMass(float mass);             // at least 1e-7 kg
    float drag() const { return drag_; }  // share of the velocity lost per second (1/s), ≥ 0
    void SetDrag(float drag) { drag_ = drag < 0 ? 0 : drag; }
    float angularDrag() const { return angularDrag_; }  // the same for the spin
    void SetAngularDrag(float drag) { angularDrag_ = drag < 0 ? 0 : drag; }
    float maxAngularVelocity() const { return maxAngularVelocity_; }  // rad/s
    void SetMaxAngularVelocity(float limit) { maxAngularVelocity_ = limit < 0 ? 0 : limit; }
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    // In the object's unscaled frame. Until set, the centre of the colliders' volume (known once
    // the body is in a world; zero before).
    Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& localPoint);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;

    // --- state ---
    Vector3 velocity() const;  // of the centre of mass
    void SetVelocity(const Vector3& velocity);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);
    // Velocity of a point moving with the body (world point / point in the object's frame).
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;
    Vector3 GetRelativePointVelocity(const Vector3& localPoint) const;
    // The object's pose; setting it teleports the body.
    Vector3 position() const;
    Quaternion rotation() const;
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    // Moves a kinematic body to the pose over the next physics step (a dynamic one is teleported).
    void MovePosition(const Vector3& position) { movePosition_ = position; }
    void MoveRotation(const Quaternion& rotation) { moveRotation_ = rotation; }

    // --- forces, applied at the next physics step (ForceMode says how the vector is read) ---
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& localTorque, ForceMode mode = ForceMode::Force);
    // The force at a world point: the same push on the centre of mass, plus the turn it gives.
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);

    // A sleeping body is not simulated until something touches or pushes it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    friend class WheelSimulation;
    // Forces and velocity changes gathered since the last step.
    struct Pending {
        Vector3 force;                  // N
        Vector3 acceleration;           // m/s²
        Vector3 velocityChange;         // m/s
        Vector3 torque;                 // N·m
        Vector3 angularAcceleration;    // rad/s²
        Vector3 angularImpulse;         // N·m·s
        Vector3 angularVelocityChange;  // rad/s
        bool any = false;
    };
    void SettingsChanged() { ++settingsVersion_; }

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    std::optional<Vector3> centerOfMass_;  // set by the game; else computed from the colliders
    std::uint32_t settingsVersion_ = 0;    // bumped by every change the Bullet body must follow

    // Velocities while the body is not in a world (it is at rest when it enters one).
    Vector3 velocity_;
    Vector3 angularVelocity_;
    Pending pending_;
    std::optional<Vector3> movePosition_;
    std::optional<Quaternion> moveRotation_;

    PhysicsWorld* world_ = nullptr;  // the world it is registered with, while enabled in a live scene
    BodyEntry* entry_ = nullptr;     // its state in that world
};
