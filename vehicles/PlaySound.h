#pragma once
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

// One source of the one-shot pool (Kit::SoundManager): busy while its clip plays, and following
// the pool's volume and mute broadcasts while enabled.
class PlaySound : public Component {
public:
    bool isPlayingClip = false;

    void OnEnable() override;
    // Plays the clip once at volume and stays busy for its length (game time). The pool runs it.
    Coroutine PlayClip(std::shared_ptr<AudioClip> audioClip, float volume);
    // Stops the sound at once; the source stays busy until the clip's time is up.
    void StopPlaying();
    void HandleSetVolumeEvent(float volume);
    void HandleMuteEvent(bool isMute);

    AudioSource* source() { return GetComponent<AudioSource>(); }

private:
    bool subscribed_ = false;
};
