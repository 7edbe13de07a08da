#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

// The race scene's sounds and music.
class SoundManager : public Component {
public:
    enum class MusicStart { Immediate = 0, BeforeCountdown = 1, AfterCountdown = 2 };
    struct DefaultSounds {
        std::shared_ptr<AudioClip> countdownSound;
        std::shared_ptr<AudioClip> startRaceSound;
        std::shared_ptr<AudioClip> checkpointSound;
        std::shared_ptr<AudioClip> speedTrapSound;
    };

    static inline Ref<SoundManager> instance;

    MusicStart musicStart = MusicStart::BeforeCountdown;
    DefaultSounds defaultSounds;

    // Answers the race's countdown, cues and sound effects.
    void Awake() override;
    void StartMusic() { musicPlaying = true; }
    void PlayDefaultSound(const std::shared_ptr<AudioClip>& clip) { played.push_back(clip ? clip->name : ""); }
    void PlaySound(const std::string& name, bool sound2D) {
        (void)sound2D;
        played.push_back(name);
    }
    // Restores the master volume the player chose.
    void SetVolume();

    // What was played, in order (the audio back-end plays them).
    std::vector<std::string> played;
    bool musicPlaying = false;
};
