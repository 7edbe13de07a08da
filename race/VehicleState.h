#pragma once
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

// One recorded physics step of a vehicle: its pose, its body's motion and its driver's four inputs.
// The replay and the ghost record the same sample.
struct VehicleState {
    Vector3 Position;
    Quaternion Rotation;
    Vector3 Velocity;         // m/s, world axes
    Vector3 AngularVelocity;  // rad/s, world axes
    float Throttle = 0;       // 0..1
    float Brake = 0;          // 0..1
    float Handbrake = 0;      // 0..1
    float Steer = 0;          // -1..1
};
