#include "platform/audio/Limiter.h"

#include <algorithm>
#include <cmath>

Limiter::Limiter(int sampleRate, int channels, float ceiling, float lookaheadSeconds, float releaseSeconds)
    : channels_(std::max(channels, 1)),
      ceiling_(ceiling),
      lookahead_(std::max<std::size_t>(1, static_cast<std::size_t>(lookaheadSeconds * static_cast<float>(sampleRate)))),
      release_(1 - std::exp(-1.0f / std::max(releaseSeconds * static_cast<float>(sampleRate), 1.0f))),
      delay_(lookahead_ * static_cast<std::size_t>(channels_), 0.0f),
      recent_(lookahead_, 1.0f),
      recentSum_(static_cast<double>(lookahead_)) {}

// The gain wanted for a frame is ceiling / its peak (1 when below). The gain applied is the
// average, over the look-ahead, of the smallest wanted gain within the look-ahead ahead of each
// point (rising again only at the release rate): every term of that average is at most the gain
// the frame now leaving the delay needs, so it never exceeds the ceiling.
float Limiter::ProcessFrame(float* frame) {
    float peak = 0;
    for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::fabs(frame[c]));
    const float wanted = peak > ceiling_ ? ceiling_ / peak : 1.0f;
    while (!minimum_.empty() && minimum_.back().second >= wanted) minimum_.pop_back();
    minimum_.emplace_back(frame_, wanted);
    while (minimum_.front().first + lookahead_ < frame_) minimum_.pop_front();  // lookahead + 1 frames
    const float windowMinimum = minimum_.front().second;
    held_ = windowMinimum < held_ ? windowMinimum : std::min(windowMinimum, held_ + (1 - held_) * release_);

    const std::size_t slot = frame_ % lookahead_;
    recentSum_ += held_ - recent_[slot];
    recent_[slot] = held_;
    const auto gain = static_cast<float>(recentSum_ / static_cast<double>(lookahead_));

    // Swap the new frame into the delay and send out the one lookahead frames old.
    float* delayed = &delay_[head_ * static_cast<std::size_t>(channels_)];
    for (int c = 0; c < channels_; ++c) std::swap(frame[c], delayed[c]);
    head_ = (head_ + 1) % lookahead_;
    ++frame_;
    for (int c = 0; c < channels_; ++c) frame[c] = std::clamp(frame[c] * gain, -ceiling_, ceiling_);
    return gain;
}

void Limiter::Process(std::span<float> samples) {
    const auto channels = static_cast<std::size_t>(channels_);
    for (std::size_t i = 0; i + channels <= samples.size(); i += channels) ProcessFrame(&samples[i]);
}

void Limiter::ApplyTo(std::span<float> samples, int sampleRate, int channels, float ceiling) {
    Limiter limiter(sampleRate, channels, ceiling);
    const std::size_t delay = limiter.lookahead_ * static_cast<std::size_t>(limiter.channels_);
    std::vector<float> out(samples.begin(), samples.end());
    out.resize(samples.size() + delay, 0.0f);
    limiter.Process(out);
    std::copy(out.begin() + static_cast<std::ptrdiff_t>(delay), out.end(), samples.begin());
}
