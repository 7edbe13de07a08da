#pragma once
#include <cstddef>
#include <deque>
#include <span>
#include <vector>

// A look-ahead peak limiter for interleaved audio: no sample leaves it above the ceiling, and
// loud moments are turned down smoothly (the gain starts falling lookahead samples before a peak
// and recovers over the release time) instead of being clipped. Channels are limited together, so
// the stereo image stays put. The output is delayed by the look-ahead.
class Limiter {
public:
    Limiter(int sampleRate, int channels, float ceiling = 0.89f, float lookaheadSeconds = 0.001f,
            float releaseSeconds = 0.08f);

    // Limits samples in place (a whole number of frames).
    void Process(std::span<float> samples);
    // Limits a finished sound in one go, without the delay (its end is flushed through).
    static void ApplyTo(std::span<float> samples, int sampleRate, int channels, float ceiling = 0.89f);


private:
    float ProcessFrame(float* frame);  // returns the gain applied to the frame leaving the delay

    int channels_;
    float ceiling_;
    std::size_t lookahead_;
    float release_;
    std::vector<float> delay_;   // lookahead frames, ring
    std::size_t head_ = 0;
    std::deque<std::pair<std::size_t, float>> minimum_;  // (frame index, target gain), increasing
    std::vector<float> recent_;  // the last lookahead held gains, ring, for the smoothing average
    double recentSum_;
    float held_ = 1;
    std::size_t frame_ = 0;
};
