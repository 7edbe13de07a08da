#pragma once
#include <vector>

#include "platform/core/Component.h"

class Statistics;
class VehicleControl;

// Drives the player's rickshaw for tests, benchmarks, the demo race and scripted races, the way
// a player would: pedals, handbrake and nitro through VehicleCamera's relay, steering by tilting
// the device (the accelerometer reading of the input layer). It steers at the racer's route
// target (Statistics::target), eases off and brakes for bends, backs out when stuck, and burns
// the nitro on straights. It never touches the vehicle's internals.
//
// The tilt it feeds reaches the vehicle on the next frame; tilt emulation is switched off while
// it drives, since the emulator would override the reading.
class Autopilot : public Component {
public:
    // ---- tuning ----
    float steerGain = 1.6f;          // tilt per (angle to the target / max steer angle)
    float bendAngle = 20;            // degrees to the target from which the bend speed applies
    float bendSpeed = 70;            // speed units (m/s × 2.7) allowed in a bend
    float sharpBendAngle = 45;       // degrees
    float sharpBendSpeed = 45;       // speed units
    float brakeMargin = 12;          // speed units above the allowed speed before braking
    // Reading the route ahead: the speed allowed now is the fastest from which every bend within
    // lookAhead metres can still be reached at its cornering speed.
    float lookAhead = 160;           // metres of route read ahead
    float cornerGrip = 7;            // m/s² of sideways acceleration taken in a bend
    float brakeDecel = 6;            // m/s² of braking counted on before a bend
    // Traffic: a racer up to lookForRacers metres ahead and within racerWidth metres of the
    // rickshaw's line is passed passOffset metres to its freer side, and not followed closer than
    // followDistance while it is slower.
    float lookForRacers = 18;
    float racerWidth = 2.5f;
    float passOffset = 4;
    float followDistance = 9;
    float nitroAngle = 6;            // degrees: straight enough to burn nitro
    float stuckSpeed = 4;            // speed units below which throttling counts as stuck
    float stuckTime = 1.5f;          // seconds of being stuck before backing out
    float reverseTime = 1.2f;        // seconds of backing out
    float respawnAfter = 5;          // seconds without headway along the route before respawning
    float progressStep = 5;          // units of route progress that count as headway

    // Drift races: with the handbrake on and full throttle it slides through every bend it
    // reads ahead, above driftSpeed.
    float driftAngle = 12;           // degrees to the target (or of the route ahead) that make a bend
    float driftSpeed = 25;           // speed units

    // Switched on by the race's hand-over to the computer, rather than driving for the player:
    // the hand-back to the player switches it off.
    bool computerDriver = false;

    void Update() override;
    // Lets go of the pedals, as a player's hands leave them.
    void OnDisable() override;

private:
    void Send(float forward, float back, bool shift, float sideways, bool handbrake = false);
    struct Blocker {
        const Statistics* racer = nullptr;
        float ahead = 0;         // metres in front
        float sideways = 0;      // metres to the right of the rickshaw's line (left: negative)
        float closingSpeed = 0;  // m/s at which the gap shrinks
    };
    // The nearest racer in the rickshaw's path, if any.
    Blocker FindBlocker();
    // The allowed speed in speed units from the bends of the route ahead (none: infinity).
    float SpeedForTheRouteAhead() const;

    float stuckFor_ = 0;     // seconds
    float noProgressFor_ = 0;  // seconds without headway
    float bestProgress_ = -1e9f;  // the furthest route progress since the last headway
    float reverseFor_ = 0;   // seconds left backing out
    // What was last sent: a control is only touched when it changes.
    float throttle_ = 0;     // the forward pedal, 0..1
    float brakePedal_ = 0;   // the brake pedal, -1..0
    bool nitro_ = false;
    bool handbrake_ = false;
    bool sent_ = false;      // something was sent yet
    std::vector<Ref<Statistics>> field_;  // the other racers, gathered on the first racing frame
    bool fieldGathered_ = false;
};
