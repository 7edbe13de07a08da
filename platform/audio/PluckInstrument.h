#pragma once
#include <cstdint>

#include "platform/audio/Instrument.h"

// A plucked string (Karplus-Strong): a burst of noise circulating in a delay line one period
// long, softened a little on every pass, so it rings like a string and dies away.
class PluckInstrument : public Instrument {
public:
    struct Pluck {
        float decay = 1.5f;       // seconds for the string to fall silent
        float brightness = 0.5f;  // 0 dull .. 1 bright
        float gain = 0.5f;
        std::uint32_t seed = 7;
    };
    explicit PluckInstrument(Pluck pluck) : pluck_(pluck) {}
    float tail() const override { return pluck_.decay; }
    void Play(float frequency, float hold, float velocity, int sampleRate, std::span<float> out) const override;

private:
    Pluck pluck_;
};
