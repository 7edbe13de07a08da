#pragma once
#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "vehicles/SoundManager.h"

// A scene's sound manager on node whose only named effect is "Button", a silent clip long
// enough to be still sounding when a test looks: ButtonSounded tells whether it played since
// the last look.
inline SoundManager* AddButtonSoundProbe(Object& node) {
    node.AddComponent<AudioSource>();
    auto* sound = node.AddComponent<SoundManager>();
    auto clip = std::make_shared<AudioClip>(AudioClip{"Button", 1000, std::vector<float>(60000, 0.0f)});
    sound->additionalGameSounds = {{"Button", clip}};
    return sound;
}

inline bool ButtonSounded(SoundManager& sound) {
    AudioSource* source = sound.audioSource.get();
    const bool sounded = source && source->isPlaying();
    if (source) source->Stop();
    return sounded;
}
