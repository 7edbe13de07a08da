#include "platform/core/StepClock.h"

#include <algorithm>
#include <cmath>

int StepClock::Advance(double scaledDelta) {
    if (!(scaledDelta > 0)) return 0;  // also rejects NaN
    accumulator_ += std::min(scaledDelta, maximumDelta_);
    // A tiny tolerance keeps 0.02 + 0.02 + ... from missing a step to rounding.
    const double tolerance = step_ * 1e-6;
    const int maxSteps = static_cast<int>(std::floor(maximumDelta_ / step_ + 1e-9));
    int steps = 0;
    while (accumulator_ + tolerance >= step_ && steps < maxSteps) {
        accumulator_ -= step_;
        ++steps;
    }
    if (accumulator_ < 0) accumulator_ = 0;
    // Beyond the step budget, time is dropped rather than caught up later.
    if (accumulator_ >= step_) accumulator_ = std::fmod(accumulator_, step_);
    return steps;
}
