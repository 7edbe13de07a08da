/*
 * Drives a single looping AudioSource, with isPauseCalled telling a paused loop from a stopped
 * one. Awake finds or adds the source, and the other methods use it unchecked, so Awake must run
 * before them.
 */
#include "vehicles/LoopSoundManager.h"

#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

Ref<LoopSoundManager> LoopSoundManager::_instance;

LoopSoundManager& LoopSoundManager::Instance() {
    if (!_instance) _instance = Runtime::current()->scenes().FindObjectOfType<LoopSoundManager>();
    if (!_instance)
        _instance =
            Runtime::current()->scenes().sceneForNewObjects().CreateObject("LoopSoundManager")->AddComponent<LoopSoundManager>();
    return *_instance;
}

void LoopSoundManager::Awake() {
    _instance = this;
    source_ = GetComponent<AudioSource>();
    if (!source_) source_ = gameObject().AddComponent<AudioSource>();
    source_->loop = true;
}

void LoopSoundManager::Playclip(const std::shared_ptr<AudioClip>& clip) {
    // With loop A paused, Playclip(B) resumes A and clears the flag; a second Playclip(B) then
    // stops A and starts B.
    if (isPauseCalled && source_->clip) {
        isPauseCalled = false;
        source_->Play();
        return;
    }
    if (source_->isPlaying()) source_->Stop();
    if (!clip) return;
    source_->clip = clip;
    source_->Play();
}

void LoopSoundManager::Pause() {
    // Pausing a silent source leaves the flag clear, so the next Playclip starts its own clip.
    if (!source_->isPlaying()) return;
    isPauseCalled = true;
    source_->Pause();
}

void LoopSoundManager::Resume() {
    isPauseCalled = false;
    if (!source_->isPlaying()) source_->Play();
}

void LoopSoundManager::Stop() {
    isPauseCalled = false;
    if (source_->isPlaying()) source_->Stop();
}

bool LoopSoundManager::IsMute() const { return source_->mute; }
void LoopSoundManager::SetMute(bool mute) { source_->mute = mute; }
void LoopSoundManager::SetVolume(float percent) { source_->volume = percent / 100; }
