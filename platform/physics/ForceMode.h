#pragma once

// How Rigidbody::AddForce, AddTorque and their relatives read their vector.
enum class ForceMode {
    Force,           // newtons (N·m for a torque), spread over the next physics step
    Acceleration,    // m/s² (rad/s²) over the next physics step, whatever the mass
    Impulse,         // N·s (N·m·s), applied at once and divided by the mass (inertia)
    VelocityChange,  // m/s (rad/s), applied at once whatever the mass
};
