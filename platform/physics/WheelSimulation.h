#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/Vector3.h"

class PhysicsWorld;
class Rigidbody;
class WheelCollider;

// Runs a world's WheelColliders once per physics step, after the fixed updates and before the
// rigid bodies move. Each wheel casts its ray and pushes its suspension force; then the tyres of
// each body are solved together: a few sequential-impulse passes over every contact's
// longitudinal row (coupled to the wheel's spin, motor and brake) and lateral row, each bounded by
// its friction curve's grip and both by their friction ellipse, against the velocities the body
// will have after the step from everything else (gravity, suspension, the game's forces). The
// resulting forces go to the body, and with the opposite sign to the ground's body. Wheels run in
// registration order, so runs repeat exactly.
class WheelSimulation {
public:
    void Add(WheelCollider& wheel);
    void Remove(WheelCollider& wheel);
    const std::vector<WheelCollider*>& wheels() const { return wheels_; }

    void Step(PhysicsWorld& world, float step);

private:
    // One wheel's share of a step.
    struct Contact {
        WheelCollider* wheel = nullptr;
        Rigidbody* owner = nullptr;       // the registered body it rides on, or null
        size_t group = 0;                 // index of owner among this step's owners
        bool pushes = false;              // owner is dynamic: the wheel's forces move it
        Rigidbody* groundBody = nullptr;  // the body it stands on, or null
        Vector3 groundVelocity;           // m/s of the ground at the contact
        Vector3 forcePoint;               // where the tyre forces act
        Vector3 forward, sideways;        // unit, along the ground
        float inertia = 0;                // kg·m² about the axle
        float spinStart = 0;              // rad/s with this step's motor torque and damping applied
        float brakeStep = 0;              // rad/s the brake may take off the spin this step
        float maxLongitudinal = 0;        // N·s the tyre may give along forward this step
        float maxLateral = 0;             // N·s the tyre may give along sideways this step
        float longitudinal = 0;           // N·s given so far, along forward
        float lateral = 0;                // N·s given so far, along sideways
        // Velocity change of the contact per N·s through the body, and the body's spin per N·s.
        float longitudinalResponse = 0, lateralResponse = 0;
        Vector3 spinPerLongitudinal, spinPerLateral;
    };
    struct BodyState;

    void Sense(PhysicsWorld& world, Contact& c, float step);
    BodyState Predict(const PhysicsWorld& world, Rigidbody& body, float step) const;
    void Solve(const BodyState& start, size_t first, size_t last);
    void Finish(Contact& c, float step);

    std::vector<WheelCollider*> wheels_;
    std::vector<Contact> contacts_;  // scratch, reused every step
    std::vector<Rigidbody*> owners_;
};
