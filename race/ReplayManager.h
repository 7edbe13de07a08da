#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "race/VehicleState.h"
#include "race/VehicleStateTrack.h"

class Rigidbody;
class Statistics;

// Records every racer once per physics step from the start to the end of the player's race and
// plays the whole race back afterwards, with pause, speeds (backwards too), restart and exit,
// while the cinematic camera films it. Sits beside the race manager.
class ReplayManager : public Component {
public:
    enum class ReplayState { Recording = 0, Playing = 1, NONE = 2 };

    // One recorded racer.
    struct Racer {
        Ref<Object> racer;
        VehicleStateTrack vehicleState;
        Ref<Rigidbody> body;  // the body playback moves; its vehicle model is found on `racer`
    };

    // Set when created; empty once the race scene is gone.
    static Ref<ReplayManager> instance;

    ReplayState replayState = ReplayState::NONE;
    std::vector<Racer> racers = std::vector<Racer>(100);
    int CurrentFrame = 0;     // playback position
    int TotalFrames = 0;      // frames recorded, fixed when recording stops
    float ReplayPercent = 0;  // CurrentFrame / TotalFrames
    int PlaybackSpeed = 1;    // frames advanced per physics step; 0 = paused, negative = backwards

    void Awake() override;
    void FixedUpdate() override;

    void GetRacersAndStartRecording(const std::vector<Statistics*>& allRacers);
    void StopRecording();
    int GetTotalFrames() const { return TotalFrames; }

    // ---- the replay screen's controls ----
    void ViewReplay();
    void PauseReplay();
    void ExitReplay();
    void AdjustPlaybackSpeed(int s);
    void RestartReplay();

    void DisableInputs();
    void ResetRaceValues();
    // Puts a vehicle where the sample says. At normal speed the body is moved there over the
    // physics step (so the wheels and anything it touches see the motion); at any other speed it
    // jumps. Either way the body is kinematic while it is replayed, so no force moves it off the
    // recording, and the driver's inputs go to its vehicle model.
    static void SetVehicleStateFromReplayFrame(Object& racer, Rigidbody* body, const VehicleState& state,
                                               bool normalSpeed);
    // The sample of a vehicle as it is now.
    static VehicleState CaptureVehicleState(const Object& racer, const Rigidbody* body);

private:
    void Record();
    void Play();
};
