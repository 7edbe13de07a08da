#pragma once
#include <span>

// Something that plays notes: the sequencer asks it for one note at a time.
class Instrument {
public:
    virtual ~Instrument() = default;
    // Seconds a note goes on sounding after it is let go.
    virtual float tail() const = 0;
    // Adds one note to out (mono, out[0] is the note's start): frequency in Hz (0 for an unpitched
    // hit), held for hold seconds, velocity 0..1. out is hold + tail seconds long.
    virtual void Play(float frequency, float hold, float velocity, int sampleRate, std::span<float> out) const = 0;
};
