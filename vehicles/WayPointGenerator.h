#pragma once
#include "platform/core/Component.h"

// Drops a copy of a marker where the player's vehicle is, every delayTime seconds of game time
// from the end of the countdown to the end of the scene: a trail of where the player drove.
class WayPointGenerator : public Component {
public:
    static inline Ref<WayPointGenerator> Instance;

    static constexpr float kMarkerHeight = 0.3f;  // markers sit this far over the vehicle's origin, metres

    float delayTime = 2;        // seconds of game time between markers; the first comes after half of it
    Ref<Object> WayPointObject; // the marker copied each time

    WayPointGenerator();
    void Awake() override;

    // Called when the countdown ends.
    void StartGeneratePoints();
    // Drops one marker and schedules the next.
    void GeneratePoint();
};
