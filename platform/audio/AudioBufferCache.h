#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/audio/AudioClip.h"

// The device's copy of each clip: samples are uploaded to an OpenAL buffer on a clip's first play
// and reused after. A buffer is deleted once its clip is gone (Sweep), so clips made and dropped
// during a run do not pile up on the device. Needs the device's context to be current.
class AudioBufferCache {
public:
    explicit AudioBufferCache(bool floatSamples) : floatSamples_(floatSamples) {}
    ~AudioBufferCache();
    AudioBufferCache(const AudioBufferCache&) = delete;
    AudioBufferCache& operator=(const AudioBufferCache&) = delete;

    // The buffer holding clip's samples; 0 for an empty clip or when the device refuses it.
    std::uint32_t BufferFor(const std::shared_ptr<AudioClip>& clip);
    // Deletes the buffers of clips that no longer exist. No source may still be playing them:
    // a playing source keeps its clip alive.
    void Sweep();

private:
    struct Entry {
        std::weak_ptr<AudioClip> clip;
        std::uint32_t buffer = 0;
    };
    std::uint32_t Upload(const AudioClip& clip) const;

    bool floatSamples_;
    std::unordered_map<const AudioClip*, Entry> buffers_;
};
