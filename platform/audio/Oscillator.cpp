#include "platform/audio/Oscillator.h"

#include <cmath>
#include <numbers>

namespace {
// The correction that turns a jump at phase 0 into a band-limited one; t is the phase, dt the step.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}
}  // namespace

float Oscillator::Next() {
    const double t = phase_;
    const double dt = std::fabs(step_);
    double v = 0;
    switch (waveform_) {
        case Waveform::Sine: v = std::sin(2 * std::numbers::pi * t); break;
        case Waveform::Saw: v = 2 * t - 1 - PolyBlep(t, dt); break;
        case Waveform::Square: {
            v = t < 0.5 ? 1 : -1;
            v += PolyBlep(t, dt);
            double down = t - 0.5;
            if (down < 0) down += 1;
            v -= PolyBlep(down, dt);
            break;
        }
        case Waveform::Triangle: v = t < 0.5 ? 4 * t - 1 : 3 - 4 * t; break;
    }
    phase_ += step_;
    phase_ -= std::floor(phase_);
    return static_cast<float>(v);
}
