/*
 * Keeps a single looping music source reachable from anywhere through Instance, which finds or
 * creates the object, while Awake sets up its AudioSource, makes it outlast scene loads and has
 * the opening of a race scene stop the music. The other methods use source_ unchecked, so they
 * need Awake to have run.
 */
#include "vehicles/BGSoundManager.h"

#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "race/Korvani_RaceManager.h"

Ref<BGSoundManager> BGSoundManager::_instance;

BGSoundManager& BGSoundManager::Instance() {
    if (!_instance) _instance = Runtime::current()->scenes().FindObjectOfType<BGSoundManager>();
    if (!_instance)
        _instance = Runtime::current()->scenes().sceneForNewObjects().CreateObject("BGSoundManager")->AddComponent<BGSoundManager>();
    return *_instance;
}

void BGSoundManager::Awake() {
    // The manager that woke last becomes the one Instance returns.
    _instance = this;
    source_ = GetComponent<AudioSource>();
    if (!source_) source_ = gameObject().AddComponent<AudioSource>();
    SetVolume(75);
    Object::DontDestroyOnLoad(&gameObject());
    Korvani_RaceManager::hooks.raceSceneOpened.Connect(*this, [this] { StopPlaying(); });
}

void BGSoundManager::PlayAudioClip(const std::shared_ptr<AudioClip>& audioClip) {
    if (source_->isPlaying()) source_->Stop();
    source_->clip = audioClip;
    source_->loop = true;
    source_->Play();
}

void BGSoundManager::SetVolume(float percent) { source_->volume = percent * 0.01f; }

void BGSoundManager::StopPlaying() {
    // The clip stays assigned, so ResumeSound can start the same music again.
    if (source_->isPlaying()) source_->Stop();
}

bool BGSoundManager::IsMute() const { return source_->mute; }
void BGSoundManager::SetMute(bool mute) { source_->mute = mute; }
void BGSoundManager::PauseSound() { source_->Pause(); }
void BGSoundManager::ResumeSound() { source_->Play(); }
