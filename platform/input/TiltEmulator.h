#pragma once
#include "platform/core/Vector3.h"

// A phone's tilt for a desktop without an accelerometer. It follows a wanted tilt in −1..1 (the
// input system passes the raw "Horizontal" axis: Left/Right arrows, A/D, the controller's left
// stick) at a steady rate, the way a hand rolls a phone, and reports what the phone's
// accelerometer would: lying flat face up (0, 0, −1); rolled right by an angle θ about its long
// axis (sin θ, 0, −cos θ). Full tilt reads x = maxTilt.
class TiltEmulator {
public:
    float rate = 3;     // tilt units per second towards the wanted tilt (level to full in 1/3 s)
    float maxTilt = 1;  // sideways reading at full tilt, in g (0..1)

    // Moves the tilt towards wanted (clamped to −1..1) by rate × delta seconds; returns the reading.
    Vector3 Update(float wanted, float delta);
    Vector3 acceleration() const;
    void Reset() { tilt_ = 0; }

private:
    float tilt_ = 0;  // −1 full left .. 1 full right
};
