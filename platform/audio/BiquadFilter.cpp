/*
 * Works out a second-order filter's coefficients from frequency and resonance; Set leaves the
 * stored samples alone, so retuning in mid-sound carries on from the same signal history.
 */
#include "platform/audio/BiquadFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

BiquadFilter::BiquadFilter(Type type, float frequencyHz, float q, int sampleRate)
    : type_(type), rate_(static_cast<float>(sampleRate)) {
    Set(frequencyHz, q);
}

void BiquadFilter::Set(float frequencyHz, float q) {
    // Stays below half the sample rate: at 48000 Hz, 30000 becomes 21600.
    const float f = std::clamp(frequencyHz, 10.0f, rate_ * 0.45f);
    const float w = 2 * std::numbers::pi_v<float> * f / rate_;
    const float cosw = std::cos(w);
    const float alpha = std::sin(w) / (2 * std::max(q, 0.05f));
    const float a0 = 1 + alpha;
    float b0 = 0, b1 = 0, b2 = 0;
    switch (type_) {
        case Type::LowPass: b0 = (1 - cosw) / 2; b1 = 1 - cosw; b2 = b0; break;
        case Type::HighPass: b0 = (1 + cosw) / 2; b1 = -(1 + cosw); b2 = b0; break;
        case Type::BandPass: b0 = alpha; b1 = 0; b2 = -alpha; break;
    }
    // Dividing by a0 here spares Process that division.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2 * cosw / a0;
    a2_ = (1 - alpha) / a0;
}
