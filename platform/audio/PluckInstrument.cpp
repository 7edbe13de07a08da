#include "platform/audio/PluckInstrument.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/Noise.h"

void PluckInstrument::Play(float frequency, float hold, float velocity, int sampleRate, std::span<float> out) const {
    if (frequency <= 0) return;
    const auto rate = static_cast<float>(sampleRate);
    const auto period = std::max<std::size_t>(2, static_cast<std::size_t>(rate / frequency));
    std::vector<float> line(period);
    Noise noise(pluck_.seed);
    // The pluck: noise, smoothed more for a duller string.
    float smooth = 0;
    const float a = 0.2f + 0.8f * pluck_.brightness;
    for (float& s : line) s = smooth += a * (noise.Next() - smooth);
    // Loss per pass so the level falls by 60 dB over decay seconds.
    const float passes = pluck_.decay * frequency;
    const float loss = std::pow(0.001f, 1 / std::max(passes, 1.0f));
    const auto holdFrames = static_cast<std::size_t>(hold * rate);
    const float damp = std::pow(0.001f, 1 / (0.08f * rate));  // a let-go string is damped in 80 ms
    float release = 1;
    std::size_t at = 0;
    float previous = line[period - 1];
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float s = line[at];
        const float next = 0.5f * (s + previous);
        previous = s;
        line[at] = next * loss;
        at = at + 1 == period ? 0 : at + 1;
        if (i > holdFrames) release *= damp;
        out[i] += s * velocity * pluck_.gain * release;
        if (release < 1e-4f) break;
    }
}
