#pragma once
#include "platform/core/Component.h"
#include "race/VehicleStateTrack.h"

class Rigidbody;

// On the player's vehicle in a time trial: records each lap, one sample per physics step. On the
// see-through copy the race manager makes at a lap's end (the ghost), replays the best lap so far
// from the line and removes the copy when that lap is over.
class GhostVehicle : public Component {
public:
    VehicleStateTrack vehicleState;       // the lap being recorded, or the lap a ghost plays
    VehicleStateTrack vehicleStateCache;  // the best lap so far
    bool record = false;                  // record each physics step
    bool play = false;                    // play back each physics step
    Ref<Rigidbody> body;                  // the body the samples move (its vehicle model follows)
    int CurrentFrame = 0;                 // playback position
    int lap = 1;                          // the lap `vehicleState` holds, counted from 1
    int cachedLap = 0;                    // the lap `vehicleStateCache` holds; 0 = none yet

    void Start() override;
    void FixedUpdate() override;

    void CacheValues();
    void UseCachedValues();
    // Empties the recording for the next lap.
    void ClearValues();
    // Turns this copy into the ghost: it plays, and keeps no statistics, progress, sound,
    // particles, lights or wheel effects.
    void StartGhost();

private:
    int lapsCompleted_ = 0;
};
