#pragma once

// The four inputs a driver gives a vehicle, as the replay and the ghost record and replay them.
struct DriverInputs {
    float Throttle = 0;   // 0..1
    float Brake = 0;      // 0..1
    float Handbrake = 0;  // 0..1
    float Steer = 0;      // -1 (left) .. 1
};
