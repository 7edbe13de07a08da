#pragma once
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

// Where a sound is put together: mono parts are added at a time, gain and place in the stereo
// field, then the whole is brought to a loudness, limited and made a clip. A looping buffer wraps
// what runs past its end round to its start, so a loop made in it has no seam.
class MixBuffer {
public:
    MixBuffer(int sampleRate, double seconds, int channels, bool loop = false);

    std::size_t frames() const { return frames_; }
    std::size_t FrameAt(double seconds) const { return static_cast<std::size_t>(seconds * sampleRate_); }

    // Adds mono from atFrame on; pan -1 (left) .. 1 (right), with equal power across.
    void Add(std::span<const float> mono, std::size_t atFrame, float gain = 1, float pan = 0);
    // Adds a continuous sound as a seamless loop: mono must be frames() + fade frames long; its
    // last fade frames are cross-faded into its first ones.
    void AddLoop(std::span<const float> mono, std::size_t fade, float gain = 1, float pan = 0);

    // Scales the mix so its loudness (RMS) is loudness, keeps its peaks under ceiling with the
    // limiter and makes the clip. A silent mix stays silent.
    std::shared_ptr<AudioClip> ToClip(std::string name, float loudness, float ceiling = 0.89f) const;
    const std::vector<float>& samples() const { return samples_; }

private:
    int sampleRate_;
    int channels_;
    bool loop_;
    std::size_t frames_;
    std::vector<float> samples_;
};
