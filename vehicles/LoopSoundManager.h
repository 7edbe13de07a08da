#pragma once
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

// One looping effect of a scene, which can be paused and resumed where it was.
class LoopSoundManager : public Component {
public:
    static Ref<LoopSoundManager> _instance;
    // The manager: the one alive, one in the scene, or a new "LoopSoundManager" object.
    static LoopSoundManager& Instance();

    bool isPauseCalled = false;  // the loop was paused by Pause()

    void Awake() override;
    // While paused with a clip held, resumes that clip and ignores this one.
    void Playclip(const std::shared_ptr<AudioClip>& clip);
    void Pause();
    void Resume();
    void Stop();
    bool IsMute() const;
    void SetMute(bool mute);
    void SetVolume(float percent);

private:
    Ref<AudioSource> source_;
};
