#pragma once
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

// One looping music source that lives across scene loads; a race scene opening stops it.
class BGSoundManager : public Component {
public:
    static Ref<BGSoundManager> _instance;
    // The manager: the one alive, one in the scenes, or a new "BGSoundManager" object.
    static BGSoundManager& Instance();

    void Awake() override;
    void PlayAudioClip(const std::shared_ptr<AudioClip>& audioClip);
    void SetVolume(float percent);
    void StopPlaying();
    bool IsMute() const;
    void SetMute(bool mute);
    void PauseSound();
    void ResumeSound();

private:
    Ref<AudioSource> source_;
};
