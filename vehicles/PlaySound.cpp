/*
 * Plays one clip at a time on the object's AudioSource and passes volume and mute broadcasts on to
 * it.
 */
#include "vehicles/PlaySound.h"

#include "vehicles/KitSoundManager.h"

void PlaySound::OnEnable() {
    // The broadcasts drop a listener whose object is gone; a disabled one ignores them.
    if (subscribed_) return;
    // Set once and never cleared, so enabling the component again does not connect the handlers
    // twice.
    subscribed_ = true;
    Kit::SoundManager::SetVolumeEvent.Connect(*this, [this](float v) {
        if (isActiveAndEnabled()) HandleSetVolumeEvent(v);
    });
    Kit::SoundManager::MuteEvent.Connect(*this, [this](bool m) {
        if (isActiveAndEnabled()) HandleMuteEvent(m);
    });
}

// audioClip must not be null: its length is read even when there is no AudioSource.
Coroutine PlaySound::PlayClip(std::shared_ptr<AudioClip> audioClip, float volume) {
    isPlayingClip = true;
    if (AudioSource* s = source()) {
        s->volume = volume;
        s->PlayOneShot(audioClip);
    }
    co_await WaitForSeconds(audioClip->length());
    isPlayingClip = false;
}

void PlaySound::StopPlaying() {
    if (AudioSource* s = source()) s->Stop();
}

// Overrides the volume given to PlayClip until the next clip sets its own.
void PlaySound::HandleSetVolumeEvent(float volume) {
    if (AudioSource* s = source()) s->volume = volume;
}

void PlaySound::HandleMuteEvent(bool isMute) {
    if (AudioSource* s = source()) s->mute = isMute;
}
