/*
 * Sums mono parts into one interleaved float buffer and turns the result into a clip. The
 * constructor fixes the length, so Add drops what runs past the end or, in a looping buffer, wraps
 * it. AddLoop folds its extra frames into the start and then goes through Add. ToClip works on a
 * copy, so mixing can continue afterwards.
 */
#include "platform/audio/MixBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/Limiter.h"

MixBuffer::MixBuffer(int sampleRate, double seconds, int channels, bool loop)
    : sampleRate_(sampleRate),
      channels_(channels == 2 ? 2 : 1),
      loop_(loop),
      frames_(static_cast<std::size_t>(std::max(seconds, 0.0) * sampleRate)),
      samples_(frames_ * static_cast<std::size_t>(channels_), 0.0f) {}

void MixBuffer::Add(std::span<const float> mono, std::size_t atFrame, float gain, float pan) {
    if (frames_ == 0) return;
    // Maps pan onto a quarter circle. Pan 0 gives pi/4, where cos and sin are both 0.707, and the
    // sqrt2 factor brings each side back to plain gain; pan 1 gives 0 left and 1.414 right.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * std::numbers::pi_v<float> / 4;
    const float left = channels_ == 2 ? std::cos(angle) * std::numbers::sqrt2_v<float> * gain : gain;
    const float right = std::sin(angle) * std::numbers::sqrt2_v<float> * gain;
    for (std::size_t i = 0; i < mono.size(); ++i) {
        std::size_t frame = atFrame + i;
        if (frame >= frames_) {
            if (!loop_) break;
            frame %= frames_;
        }
        if (channels_ == 2) {
            samples_[2 * frame] += mono[i] * left;
            samples_[2 * frame + 1] += mono[i] * right;
        } else {
            samples_[frame] += mono[i] * left;
        }
    }
}

void MixBuffer::AddLoop(std::span<const float> mono, std::size_t fade, float gain, float pan) {
    std::vector<float> looped(mono.begin(), mono.begin() + static_cast<std::ptrdiff_t>(std::min(mono.size(), frames_)));
    for (std::size_t i = 0; i < fade && i < looped.size() && frames_ + i < mono.size(); ++i) {
        // At i = 0 the result is mono[frames_], the sample right after the loop's last one, so the
        // wrap is continuous; towards i = fade it becomes mono's own start.
        const float t = float(i) / float(fade);
        looped[i] = looped[i] * t + mono[frames_ + i] * (1 - t);
    }
    Add(looped, 0, gain, pan);
}

std::shared_ptr<AudioClip> MixBuffer::ToClip(std::string name, float loudness, float ceiling) const {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate_;
    clip->channels = channels_;
    clip->samples = samples_;
    double sum = 0;
    for (float v : clip->samples) sum += double(v) * v;
    const double rms = clip->samples.empty() ? 0 : std::sqrt(sum / double(clip->samples.size()));
    // Near silence is not scaled, as the division would blow it up. Otherwise rms 0.09 and
    // loudness 0.18 give scale 2; limiting comes after because scaling can raise peaks.
    if (rms > 1e-9) {
        const auto scale = static_cast<float>(loudness / rms);
        for (float& v : clip->samples) v *= scale;
    }
    if (loop_) {
        // Limit two passes of the loop and keep the second, so the limiter's state at the seam is
        // the state the loop really runs in.
        std::vector<float> twice(clip->samples);
        twice.insert(twice.end(), clip->samples.begin(), clip->samples.end());
        Limiter::ApplyTo(twice, sampleRate_, channels_, ceiling);
        std::copy(twice.begin() + static_cast<std::ptrdiff_t>(clip->samples.size()), twice.end(), clip->samples.begin());
    } else {
        Limiter::ApplyTo(clip->samples, sampleRate_, channels_, ceiling);
    }
    return clip;
}
