#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Signal.h"

class PlaySound;

namespace Kit {
// The pool of one-shot sources that lives across scene loads: each request takes the first idle
// source, or a new one when all are busy. Sources follow the volume and mute broadcasts.
// (The scene's cue and music manager is ::SoundManager.)
class SoundManager : public Component {
public:
    using SetVolumeDelegate = Signal<float>;
    using MuteDelegate = Signal<bool>;

    Ref<Object> CustomAudioSourcePrefab;  // template for new sources; optional
    std::vector<std::shared_ptr<AudioClip>> Clips;
    std::vector<Ref<PlaySound>> AudioSources;  // the pool, in creation order

    static Ref<SoundManager> _instance;
    static SetVolumeDelegate SetVolumeEvent;
    static MuteDelegate MuteEvent;

    // The manager: the one alive, one in the scenes, or a new "SoundManager" object.
    static SoundManager& Instance();

    void Awake() override;
    void PlayAudioClip(const std::shared_ptr<AudioClip>& clip, float volume);
    void PlayAudioClip(int clipNo);
    void PlayAudioClip(const Ref<Object>& customAudioSourcePrefab, const std::shared_ptr<AudioClip>& clip);
    void PlayAudioClip(const Ref<Object>& customAudioSourcePrefab, int clipNo);
    PlaySound* CreateAudioSource();
    // Every live pooled source to percent / 100; later sources still start at full volume.
    void SetVolume(float percent);
    bool IsMute() const { return isMute; }
    void SetMute(bool mute);

private:
    bool isMute = false;
};
}  // namespace Kit
