/*
 * Lends OpenAL sources by id: Acquire reuses a returned one first and generates another only when
 * none is free, while all_ keeps every id for deletion at the end.
 */
#include "platform/audio/AudioVoicePool.h"

#include <AL/al.h>

AudioVoicePool::~AudioVoicePool() {
    for (ALuint voice : all_) {
        alSourceStop(voice);
        alSourcei(voice, AL_BUFFER, 0);
    }
    if (!all_.empty()) alDeleteSources(static_cast<ALsizei>(all_.size()), all_.data());
}

std::uint32_t AudioVoicePool::Acquire() {
    if (!free_.empty()) {
        const ALuint voice = free_.back();
        free_.pop_back();
        return voice;
    }
    if (static_cast<int>(all_.size()) >= capacity_) return 0;
    ALuint voice = 0;
    // Clears any earlier error, so the check below sees only the result of alGenSources.
    alGetError();
    alGenSources(1, &voice);
    if (alGetError() != AL_NO_ERROR) {
        capacity_ = static_cast<int>(all_.size());  // the device has no more
        return 0;
    }
    all_.push_back(voice);
    return voice;
}

void AudioVoicePool::Release(std::uint32_t voice) {
    if (!voice) return;
    alSourceStop(voice);
    alSourceRewind(voice);
    alSourcei(voice, AL_BUFFER, 0);
    free_.push_back(voice);
}
