#pragma once
#include <cmath>
#include <numbers>

// The gentlest filter: 6 dB per octave above (low-pass) or below (high-pass) the cut-off.
class OnePoleFilter {
public:
    enum class Type { LowPass, HighPass };
    OnePoleFilter(Type type, float cutoffHz, int sampleRate) : type_(type), rate_(static_cast<float>(sampleRate)) {
        SetCutoff(cutoffHz);
    }
    void SetCutoff(float hz) { a_ = 1 - std::exp(-2 * std::numbers::pi_v<float> * hz / rate_); }
    float Process(float x) {
        low_ += a_ * (x - low_);
        return type_ == Type::LowPass ? low_ : x - low_;
    }

private:
    Type type_;
    float rate_;
    float a_ = 1;
    float low_ = 0;
};
