/*
 * Samples the racers on each physics step during the race, then feeds the samples back to the same
 * objects on later physics steps. Recording starts with GetRacersAndStartRecording and must be
 * closed by StopRecording, which fixes the length ViewReplay checks before it starts playback.
 * Play moves CurrentFrame by PlaybackSpeed, poses each racer from its own track and reports the
 * share played through the race hooks. The screen's controls change only the speed, the position,
 * the time scale and the race state.
 */
#include "race/ReplayManager.h"

#include "platform/core/Object.h"
#include "platform/core/StaticDefaults.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "race/Korvani_RaceManager.h"
#include "race/RacerVehicle.h"
#include "race/Statistics.h"

Ref<ReplayManager> ReplayManager::instance;
namespace {
[[maybe_unused]] const bool kRemembered = StaticDefaults::Remember(ReplayManager::instance);
}  // namespace

void ReplayManager::Awake() { instance = this; }

// Recording and playback share the physics step, so one sample stands for one step and speed 1
// replays at the recorded pace.
void ReplayManager::FixedUpdate() {
    if (replayState == ReplayState::Recording) Record();
    else if (replayState == ReplayState::Playing) Play();
}

void ReplayManager::GetRacersAndStartRecording(const std::vector<Statistics*>& allRacers) {
    racers.resize(allRacers.size());
    for (size_t i = 0; i < allRacers.size(); ++i) {
        Object& racer = allRacers[i]->gameObject();
        racers[i].racer = &racer;
        // Samples of an earlier recording must go, or the new ones would be appended behind them.
        racers[i].vehicleState.clear();
        racers[i].body = racer.GetComponent<Rigidbody>();
    }
    replayState = ReplayState::Recording;
}

// A racer without a RacerVehicle gets no samples and its track stays empty, so playback leaves it
// where it is.
void ReplayManager::Record() {
    for (Racer& entry : racers)
        if (entry.racer && entry.racer->GetComponent<RacerVehicle>())
            entry.vehicleState.push_back(CaptureVehicleState(*entry.racer, entry.body.get()));
}

void ReplayManager::StopRecording() {
    replayState = ReplayState::NONE;
    // The first racer's track sets the length for everyone.
    TotalFrames = racers.empty() ? 0 : static_cast<int>(racers[0].vehicleState.size());
}

void ReplayManager::ViewReplay() {
    // With nothing recorded the call returns before any hook or state change, so the screen stays
    // as it was.
    if (TotalFrames < 1) return;
    Korvani_RaceManager::hooks.replayStarted.Emit();  // the cinematic camera films it
    DisableInputs();
    if (Korvani_RaceManager* manager = Korvani_RaceManager::instance.get())
        manager->SwitchRaceState(Korvani_RaceManager::RaceState::Replay);
    replayState = ReplayState::Playing;
    // The skid marks are cleared only when playback begins at the start.
    if (CurrentFrame <= 2) ResetRaceValues();
}

void ReplayManager::Play() {
    CurrentFrame += PlaybackSpeed;
    // At speed -4 from frame 3 the position becomes -1, is set to 0, and playback goes on forwards
    // at speed 1.
    if (CurrentFrame <= 2) {
        // Stepping backwards stops at the start; a step past it shows the first sample.
        if (CurrentFrame < 0) CurrentFrame = 0;
        AdjustPlaybackSpeed(1);
    }
    const int last = racers.empty() ? 0 : static_cast<int>(racers[0].vehicleState.size()) - 1;
    // Reaching the last index restarts the replay instead of showing it: of 500 samples, 498 is
    // the highest index posed.
    if (CurrentFrame < last) {
        const bool normalSpeed = PlaybackSpeed == 1;
        for (Racer& entry : racers) {
            if (!entry.racer || CurrentFrame >= static_cast<int>(entry.vehicleState.size())) continue;
            SetVehicleStateFromReplayFrame(*entry.racer, entry.body.get(),
                                           entry.vehicleState[static_cast<size_t>(CurrentFrame)], normalSpeed);
        }
    } else {
        RestartReplay();
    }
    // Computed after a possible restart, so the progress bar drops back to 0 in the same step.
    ReplayPercent = TotalFrames > 0 ? static_cast<float>(CurrentFrame) / static_cast<float>(TotalFrames) : 0;
    Korvani_RaceManager::hooks.replayProgress.Emit(ReplayPercent);
}

void ReplayManager::SetVehicleStateFromReplayFrame(Object& racer, Rigidbody* body, const VehicleState& state,
                                                   bool normalSpeed) {
    if (body) {
        body->SetIsKinematic(true);
        if (normalSpeed) {
            body->MovePosition(state.Position);
            body->MoveRotation(state.Rotation);
        } else {
            racer.transform().SetPositionAndRotation(state.Position, state.Rotation);
        }
        body->SetVelocity(state.Velocity);
        body->SetAngularVelocity(state.AngularVelocity);
    } else {
        racer.transform().SetPositionAndRotation(state.Position, state.Rotation);
    }
    if (RacerVehicle* vehicle = racer.GetComponent<RacerVehicle>())
        vehicle->ApplyDriverInputs({state.Throttle, state.Brake, state.Handbrake, state.Steer});
}

VehicleState ReplayManager::CaptureVehicleState(const Object& racer, const Rigidbody* body) {
    VehicleState state;
    state.Position = racer.transform().position();
    state.Rotation = racer.transform().rotation();
    // Without a body the velocities keep the defaults of VehicleState.
    if (body) {
        state.Velocity = body->velocity();
        state.AngularVelocity = body->angularVelocity();
    }
    if (const RacerVehicle* vehicle = racer.GetComponent<RacerVehicle>()) {
        const DriverInputs inputs = vehicle->ReadDriverInputs();
        state.Throttle = inputs.Throttle;
        state.Brake = inputs.Brake;
        state.Handbrake = inputs.Handbrake;
        state.Steer = inputs.Steer;
    }
    return state;
}

// The chosen speed is kept: a replay that ends at speed 4 starts over at speed 4.
void ReplayManager::RestartReplay() {
    Korvani_RaceManager::hooks.fadeOut.Emit(0.3f);
    ResetRaceValues();
    CurrentFrame = 0;
}

void ReplayManager::AdjustPlaybackSpeed(int s) {
    PlaybackSpeed = PlaybackSpeed == s ? 1 : s;  // a second press returns to normal speed
    // Choosing a speed also ends a pause, whose zero time scale would hold back the physics steps
    // that drive Play.
    if (Time::timeScale() < 1) Time::SetTimeScale(1);
}

void ReplayManager::PauseReplay() {
    const bool paused = PlaybackSpeed == 0;
    // The speed in use before the pause is not remembered; resuming goes on at 1.
    PlaybackSpeed = paused ? 1 : 0;
    Time::SetTimeScale(paused ? 1.0f : 0.0f);
}

void ReplayManager::ExitReplay() {
    if (Korvani_RaceManager* manager = Korvani_RaceManager::instance.get())
        manager->SwitchRaceState(Korvani_RaceManager::RaceState::Complete);
    // Also lifts the zero time scale if the player leaves while paused.
    AdjustPlaybackSpeed(1);
}

// Cuts the racers' live inputs before playback, so they do not compete with the recorded ones.
void ReplayManager::DisableInputs() {
    Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();
    if (!manager) return;
    for (const Racer& entry : racers)
        if (entry.racer) manager->DisableRacerInput(entry.racer.get());
}

void ReplayManager::ResetRaceValues() { Korvani_RaceManager::hooks.skidmarksCleared.Emit(); }
