#pragma once
#include "platform/core/Component.h"

class Rigidbody;
class Statistics;

// Scores the player's drifts in a drift race. Points accrue while the vehicle slides fast
// enough, the multiplier grows with the length of the drift, a drift is banked once the vehicle
// has stopped sliding for driftSuccessTime, and a hard collision during a drift loses it. The
// vehicle model sets `drifting` every frame; the standings turn totalDriftPoints into a medal.
class DriftPointController : public Component {
public:
    Ref<Statistics> stats;           // the racer's statistics
    Ref<Rigidbody> rigid;            // for the speed

    // Written by the vehicle model every frame.
    bool drifting = false;           // its rear wheels slide sideways beyond its slide limit
    bool onPenaltySurface = false;   // it stands off the track (a rickshaw never reports it)
    float minDriftSpeed = 10;        // mph: slower slides score nothing
    float driftSuccessTime = 3;      // seconds without sliding after which a drift is banked
    float multiplyRate = 5;          // seconds of drifting per multiplier step
    int maxMultiply = 10;
    int driftMultiplier = 1;         // of the drift in progress
    float lastMultiply = 5;          // drift time at which the multiplier steps up next
    float totalDriftPoints = 0;      // banked points of the race
    float currentDriftPoints = 0;    // raw points of the drift in progress
    float currentDriftTime = 0;      // seconds of the drift in progress
    float bestDrift = 0;             // best drift score of the race (multiplied)
    float longestDrift = 0;          // longest drift of the race, seconds
    float driftSuccessCounter = 0;   // seconds since sliding stopped
    float lastcrash = 0;             // game time before which collisions are ignored
    bool countedLastDrift = true;    // the last drift has been banked
    bool countedFinalDrift = false;  // the drift open at the finish has been banked

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

    // Banks the drift in progress (nothing when it scored nothing).
    void SuccessfulDrift();
    // Loses the drift in progress.
    void FailedDrift();
    // Banks the drift still in progress at the finish, once.
    void BankFinalDrift();
    // One multiplier step, when the drift has run long enough for it.
    void CountDriftMultiplier();

private:
    void ResetDrift();
};
