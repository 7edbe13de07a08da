/*
 * Every path to a sound ends in PlayMusic or PlayOneShot, and both ask canPlay first, so a missing
 * entry stays silent. The Play overloads choose between the two and set the volume. Callers reach
 * the component through Instance, which fills the same _instance cache that Awake sets.
 */
#include "vehicles/AudioClipManager.h"

#include "platform/core/Runtime.h"
#include "vehicles/BGSoundManager.h"
#include "vehicles/KitSoundManager.h"

Ref<AudioClipManager> AudioClipManager::_instance;

AudioClipManager* AudioClipManager::Instance() {
    // A search that finds nothing leaves the cache empty, so the next call searches again.
    if (!_instance) _instance = Runtime::current()->scenes().FindObjectOfType<AudioClipManager>();
    return _instance.get();
}

void AudioClipManager::Awake() { _instance = this; }

bool AudioClipManager::canPlay(int index) const {
    // The order matters: both bounds are tested before the cast and the read, and the last term
    // rejects a null clip.
    return index >= 0 && index < static_cast<int>(Sounds.size()) && Sounds[static_cast<size_t>(index)];
}

void AudioClipManager::PlayMusic() {
    if (canPlay(0)) BGSoundManager::Instance().PlayAudioClip(Sounds[0]);
}

void AudioClipManager::PlayOneShot(int index, float volume) {
    if (canPlay(index)) Kit::SoundManager::Instance().PlayAudioClip(Sounds[static_cast<size_t>(index)], volume);
}

void AudioClipManager::Play(MenuSounds sound) {
    switch (sound) {
        case MenuSounds::BG: return PlayMusic();
        case MenuSounds::LoadingIn:
        case MenuSounds::LoadingOut: return PlayOneShot(static_cast<int>(sound), 0.6f);
        default: return PlayOneShot(static_cast<int>(sound), 1.0f);
    }
}

void AudioClipManager::Play(InGameSounds sound) {
    switch (sound) {
        case InGameSounds::BG: return PlayMusic();
        case InGameSounds::LevelComplete: return PlayOneShot(static_cast<int>(sound), 0.8f);
        default: return PlayOneShot(static_cast<int>(sound), 1.0f);
    }
}

void AudioClipManager::Play(int index) {
    if (index == 0) return PlayMusic();
    PlayOneShot(index, 1.0f);
}

// Index 0 goes out as a one-shot here, not as music as in Play(int).
Coroutine AudioClipManager::PlaywithDelay(int index) {
    co_await WaitForSeconds(0);
    // Without the catalogue test this would read past the list: a missing entry plays nothing.
    PlayOneShot(index, 0.5f);
}

Coroutine AudioClipManager::BGvolumeChanger(float waitTime) {
    co_await WaitForSeconds(waitTime);
    BGSoundManager::Instance().SetVolume(100);
}
