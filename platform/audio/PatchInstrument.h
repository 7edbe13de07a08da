#pragma once
#include <cstdint>

#include "platform/audio/BiquadFilter.h"
#include "platform/audio/Envelope.h"
#include "platform/audio/Instrument.h"
#include "platform/audio/Oscillator.h"

// A subtractive synthesizer voice described by data: two oscillators and noise, a resonant
// filter with its own decay, an amplitude envelope, a falling pitch for drums and vibrato. Pads,
// basses, leads, keys, kicks, snares and hats are all patches.
class PatchInstrument : public Instrument {
public:
    struct Patch {
        Waveform wave = Waveform::Saw;
        Waveform wave2 = Waveform::Saw;
        float level2 = 0;         // second oscillator's level
        float detune2 = 0;        // its offset in semitones (0.1 for a chorus, 12 for an octave)
        float noise = 0;          // noise level
        float frequency = 0;      // Hz used by unpitched hits (a note's frequency wins)
        float pitchDrop = 0;      // semitones above the note at the start, gliding down (kicks, toms)
        float pitchTime = 0.05f;  // seconds of that glide
        float vibratoHz = 0, vibratoDepth = 0;  // depth in semitones
        BiquadFilter::Type filter = BiquadFilter::Type::LowPass;
        float cutoff = 8000;      // Hz
        float keyTrack = 0;       // cut-off raised by this many times the note's frequency
        float resonance = 0.707f;
        float filterSweep = 0;    // Hz added at the start, fading over filterTime (plucks)
        float filterTime = 0.2f;
        Envelope::Shape amp;
        float gain = 0.5f;
        std::uint32_t seed = 1;   // of the noise
    };
    explicit PatchInstrument(Patch patch) : patch_(patch) {}
    float tail() const override { return patch_.amp.release; }
    void Play(float frequency, float hold, float velocity, int sampleRate, std::span<float> out) const override;

private:
    Patch patch_;
};
