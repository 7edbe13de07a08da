#pragma once
#include "platform/core/Component.h"

// Circles the player's vehicle, looking at it, on real time: it keeps turning while the game is
// paused. Works in the late per-frame step, after the vehicles have moved.
class OrbitAroundCamera : public Component {
public:
    static inline Ref<OrbitAroundCamera> Instance;

    Ref<Object> target;     // the player, found by its "Player" tag
    float distance = 7;     // from the target, horizontally, units
    float height = 1;       // above the target, units
    float rotateSpeed = 5;  // degrees per second of real time
    float x = 0;            // current orbit angle (yaw), degrees

    void Awake() override { Instance = this; }
    void Update() override;
    void LateUpdate() override;

    // Called at the countdown start; it has nothing to do.
    void CameraAnim1() {}
};
