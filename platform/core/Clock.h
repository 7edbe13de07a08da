#pragma once
#include <cstdint>

// The engine's time for one frame. Game time advances by the frame delta (capped at
// maximumDeltaTime) times timeScale; real time by the frame's real delta. Inside a physics step
// deltaTime reads as fixedDeltaTime.
class Clock {
public:
    // Starts a frame that took realDelta seconds of wall time (or the headless fixed delta).
    void BeginFrame(double realDelta);
    void BeginFixedStep();
    void EndFixedStep();

    float deltaTime() const { return static_cast<float>(inFixedStep_ ? fixedDeltaTime_ : deltaTime_); }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
    float fixedDeltaTime() const { return static_cast<float>(fixedDeltaTime_); }
    float timeScale() const { return static_cast<float>(timeScale_); }
    // Negative scales are refused (treated as 0).
    void SetTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }
    float maximumDeltaTime() const { return static_cast<float>(maximumDeltaTime_); }
    // Game seconds since start-up (precise double for waits, float for game code).
    double timeAsDouble() const { return time_; }
    double unscaledTimeAsDouble() const { return unscaledTime_; }
    float time() const { return static_cast<float>(time_); }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    float realtimeSinceStartup() const { return static_cast<float>(unscaledTime_); }
    std::uint64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

private:
    double deltaTime_ = 0;
    double unscaledDeltaTime_ = 0;
    double fixedDeltaTime_ = 0.02;
    double maximumDeltaTime_ = 1.0 / 3.0;
    double timeScale_ = 1;
    double time_ = 0;
    double unscaledTime_ = 0;
    std::uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};
