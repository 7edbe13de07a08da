#pragma once

// A second-order filter (the usual "cookbook" designs): 12 dB per octave, with a resonance q
// (0.707 is flat) that can ring at the cut-off. Cheap enough to retune every few samples.
class BiquadFilter {
public:
    enum class Type { LowPass, HighPass, BandPass };
    BiquadFilter(Type type, float frequencyHz, float q, int sampleRate);
    void Set(float frequencyHz, float q);
    float Process(float x) {
        const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    Type type_;
    float rate_;
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};
