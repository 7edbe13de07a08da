#include "platform/core/Clock.h"

#include <algorithm>

void Clock::BeginFrame(double realDelta) {
    if (!(realDelta >= 0)) realDelta = 0;
    ++frameCount_;
    unscaledDeltaTime_ = realDelta;
    unscaledTime_ += realDelta;
    // Time beyond the cap is dropped, not caught up.
    deltaTime_ = std::min(realDelta, maximumDeltaTime_) * timeScale_;
    time_ += deltaTime_;
}

void Clock::BeginFixedStep() { inFixedStep_ = true; }
void Clock::EndFixedStep() { inFixedStep_ = false; }
