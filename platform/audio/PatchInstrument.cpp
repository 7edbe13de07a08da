/*
 * Renders one voice, sample by sample, and adds it to out. Two oscillators and noise are summed,
 * filtered, then scaled by the envelope, velocity and gain. The generators, filter and envelope
 * are local to the call, so notes share no state and the same arguments repeat the same sound.
 */
#include "platform/audio/PatchInstrument.h"

#include <cmath>
#include <numbers>

#include "platform/audio/Noise.h"

void PatchInstrument::Play(float frequency, float hold, float velocity, int sampleRate, std::span<float> out) const {
    const float base = frequency > 0 ? frequency : patch_.frequency;
    const auto rate = static_cast<float>(sampleRate);
    Oscillator one(patch_.wave, sampleRate, base);
    Oscillator two(patch_.wave2, sampleRate, base * std::exp2(patch_.detune2 / 12), 0.25);
    Noise noise(patch_.seed);
    BiquadFilter filter(patch_.filter, patch_.cutoff + patch_.keyTrack * base + patch_.filterSweep, patch_.resonance,
                        sampleRate);
    Envelope amp(patch_.amp, sampleRate);
    amp.NoteOn();
    const auto holdFrames = static_cast<std::size_t>(hold * rate);
    // Per-sample decay factor: after pitchTime seconds the offset is down to 1/e, about 37%. The
    // 1e-4 floor avoids a division by zero.
    const float pitchFall = std::exp(-1 / (std::max(patch_.pitchTime, 1e-4f) * rate));
    const float sweepFall = std::exp(-1 / (std::max(patch_.filterTime, 1e-4f) * rate));
    float pitchAbove = patch_.pitchDrop, sweep = patch_.filterSweep;
    constexpr std::size_t kRetune = 16;  // samples between changes of pitch and cut-off
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i == holdFrames) amp.NoteOff();
        // Retuning stops once the glide and sweep have faded, unless vibrato needs it. Pitch is
        // worked out from base each time, so errors don't build up; a pitchAbove of 12 doubles it.
        if (i % kRetune == 0 && (pitchAbove > 1e-3f || patch_.vibratoDepth > 0 || sweep > 1)) {
            float semis = pitchAbove;
            if (patch_.vibratoDepth > 0)
                semis += patch_.vibratoDepth * std::sin(2 * std::numbers::pi_v<float> * patch_.vibratoHz * float(i) / rate);
            const float f = base * std::exp2(semis / 12);
            one.SetFrequency(f);
            two.SetFrequency(f * std::exp2(patch_.detune2 / 12));
            filter.Set(patch_.cutoff + patch_.keyTrack * base + sweep, patch_.resonance);
            // One update stands for 16 samples, so the per-sample factor is raised to that power.
            pitchAbove *= std::pow(pitchFall, float(kRetune));
            sweep *= std::pow(sweepFall, float(kRetune));
        }
        float v = one.Next();
        if (patch_.level2 > 0) v += patch_.level2 * two.Next();
        if (patch_.noise > 0) v += patch_.noise * noise.Next();
        const float level = amp.Next();
        out[i] += filter.Process(v) * level * velocity * patch_.gain;
        // Ends early once the release is over, but not before NoteOff has been sent.
        if (amp.done() && i > holdFrames) break;
    }
}
