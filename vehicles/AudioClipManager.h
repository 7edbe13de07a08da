#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

enum class MenuSounds { BG = 0, Button = 1, Loading = 2, LoadingIn = 3, LoadingOut = 4, MenuIntro = 5, CharacterSound = 6, VSSound = 7 };
enum class InGameSounds { BG = 0, Button = 1, Shoot = 2, CarIdle = 3, Accelerate = 4, LevelComplete = 5, LevelFail = 6 };

// A scene's clips by number (the MenuSounds or InGameSounds order): entry 0 is music for the
// BGSoundManager, the others one-shots on the Kit::SoundManager pool.
class AudioClipManager : public Component {
public:
    std::vector<std::shared_ptr<AudioClip>> Sounds;

    static Ref<AudioClipManager> _instance;
    // The manager alive or one in the scenes; null without one (none is made).
    static AudioClipManager* Instance();

    void Awake() override;
    void Play(MenuSounds sound);
    void Play(InGameSounds sound);
    void Play(int index);
    // Next frame, Sounds[index] at half volume.
    Coroutine PlaywithDelay(int index);
    // After waitTime game seconds, the music at full volume.
    Coroutine BGvolumeChanger(float waitTime);
    bool canPlay(int index) const;

private:
    void PlayMusic();
    void PlayOneShot(int index, float volume);
};
