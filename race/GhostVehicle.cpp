/*
 * Records and plays back a lap in the same fixed step, switched by the record and play flags, with
 * ReplayManager capturing and applying the samples. CacheValues has to run before ClearValues,
 * which empties the recording; otherwise the cache would receive an empty lap.
 */
#include "race/GhostVehicle.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleEmitter.h"
#include "race/ProgressTracker.h"
#include "race/RacerVehicle.h"
#include "race/ReplayManager.h"
#include "race/Statistics.h"

void GhostVehicle::Start() {
    body = GetComponent<Rigidbody>();
    CurrentFrame = 0;
}

void GhostVehicle::FixedUpdate() {
    if (record) vehicleState.push_back(ReplayManager::CaptureVehicleState(gameObject(), body.get()));
    if (!play) return;
    ++CurrentFrame;
    // The increment comes first, so with 500 samples playback applies indexes 1 to 498 and removes
    // the ghost at 499. The cast to int matters for an empty recording, whose size minus one would
    // wrap round in unsigned arithmetic.
    if (CurrentFrame < static_cast<int>(vehicleState.size()) - 1) {
        ReplayManager::SetVehicleStateFromReplayFrame(gameObject(), body.get(),
                                                      vehicleState[static_cast<size_t>(CurrentFrame)], true);
    } else {
        Object::Destroy(&gameObject());  // the lap is over
    }
}

void GhostVehicle::CacheValues() {
    vehicleStateCache = vehicleState;
    cachedLap = lap;
}

void GhostVehicle::UseCachedValues() {
    if (vehicleStateCache.empty()) return;
    vehicleState = vehicleStateCache;
    lap = cachedLap;
}

void GhostVehicle::ClearValues() {
    vehicleState.clear();
    // Counted apart from lap, because UseCachedValues can set lap back to an older one: after the
    // second completed lap this gives 3 either way.
    lap = ++lapsCompleted_ + 1;
}

void GhostVehicle::StartGhost() {
    record = false;
    play = true;
    CurrentFrame = 0;
    Object& ghost = gameObject();
    for (Statistics* stats : ghost.GetComponentsInChildren<Statistics>(true)) Object::Destroy(stats);
    for (ProgressTracker* tracker : ghost.GetComponentsInChildren<ProgressTracker>(true)) Object::Destroy(tracker);
    for (AudioSource* source : ghost.GetComponentsInChildren<AudioSource>(true)) source->mute = true;
    for (ParticleEmitter* emitter : ghost.GetComponentsInChildren<ParticleEmitter>(true)) {
        emitter->Stop();
        emitter->SetEnabled(false);
    }
    if (RacerVehicle* vehicle = ghost.GetComponent<RacerVehicle>()) vehicle->BecomeGhost();
}
