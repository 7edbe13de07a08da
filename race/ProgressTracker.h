#pragma once
#include "platform/core/Component.h"
#include "race/RoutePoint.h"

class WaypointCircuit;
class Statistics;

// Follows its racer along the route: keeps the racer's distance along it, moves a look-ahead
// target point ahead of it (the AI steers at it, the wrong-way check compares headings with it)
// and measures how much of the race the racer has covered. One per racer, on its root.
class ProgressTracker : public Component {
public:
    Ref<WaypointCircuit> circuit;          // the route (the scene's one circuit)
    float lookAheadForTargetOffset = 20;   // units of the target point ahead of the progress point
    float lookAheadForTargetFactor = 0.1f; // extra units per unit/s of speed
    float lookAheadForSpeedOffset = 20;    // units ahead of the point whose heading the target takes
    float lookAheadForSpeedFactor = 0.5f;  // extra units per unit/s of speed for that point
    Ref<Object> target;                    // the look-ahead target point (created with the tracker)
    Ref<Statistics> _statistics;           // the racer's statistics
    float progressDistance = 0;            // distance along the route, unbounded (grows lap after lap)
    float raceCompletion = 0;              // percent of the whole race covered, two decimals
    Vector3 lastPosition;                  // racer position in the previous frame
    float speed = 0;                       // smoothed speed, units per second

    // The route point at progressDistance, as of the last update.
    const RoutePoint& progressPoint() const { return progressPoint_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    RoutePoint progressPoint_;
};
