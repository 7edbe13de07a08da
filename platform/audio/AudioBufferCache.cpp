/*
 * Maps each clip's address to an OpenAL buffer filled on first request. The map holds clips
 * weakly, so it never keeps one alive; BufferFor replaces an entry whose address has been reused,
 * and Sweep drops those whose clip is gone.
 */
#include "platform/audio/AudioBufferCache.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <vector>

AudioBufferCache::~AudioBufferCache() {
    for (auto& [clip, entry] : buffers_)
        if (entry.buffer) alDeleteBuffers(1, &entry.buffer);
}

std::uint32_t AudioBufferCache::BufferFor(const std::shared_ptr<AudioClip>& clip) {
    if (!clip || clip->frames() == 0 || clip->sampleRate <= 0 || (clip->channels != 1 && clip->channels != 2)) return 0;
    auto it = buffers_.find(clip.get());
    // A new clip may have been made at the address of one that is gone.
    if (it != buffers_.end() && it->second.clip.lock() == clip) return it->second.buffer;
    if (it != buffers_.end()) {
        if (it->second.buffer) alDeleteBuffers(1, &it->second.buffer);
        buffers_.erase(it);
    }
    const std::uint32_t buffer = Upload(*clip);
    // A failed upload is stored as 0 as well, so it is not tried again while the clip lives.
    buffers_[clip.get()] = Entry{clip, buffer};
    return buffer;
}

std::uint32_t AudioBufferCache::Upload(const AudioClip& clip) const {
    ALuint buffer = 0;
    // Clears any earlier error, so the checks below see only what this upload caused.
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    const bool stereo = clip.channels == 2;
    if (floatSamples_) {
        alBufferData(buffer, stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, clip.samples.data(),
                     static_cast<ALsizei>(clip.frames() * static_cast<std::size_t>(clip.channels) * sizeof(float)),
                     clip.sampleRate);
    } else {
        std::vector<std::int16_t> pcm(clip.frames() * static_cast<std::size_t>(clip.channels));
        // Clamping comes first because a sample beyond full scale would not fit 16 bits: 1.5
        // becomes 1 and then 32767, while -1 becomes -32767.
        for (std::size_t i = 0; i < pcm.size(); ++i)
            pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(clip.samples[i], -1.0f, 1.0f) * 32767.0f));
        alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip.sampleRate);
    }
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

void AudioBufferCache::Sweep() {
    std::erase_if(buffers_, [](auto& item) {
        // Entries holding 0 are erased too, with no buffer to delete.
        if (!item.second.clip.expired()) return false;
        if (item.second.buffer) alDeleteBuffers(1, &item.second.buffer);
        return true;
    });
}
