#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/RandomGenerator.h"
#include "platform/core/Vector3.h"

// The scene's cue clips, named effects, positional one-shots and music playlist (a menu or a
// race scene), and the player's master volume on the listener; a paused race holds every sound.
// Callers reach it through `instance` and skip the sound when there is none. (The one-shot pool
// that lives across scenes is Kit::SoundManager.)
class SoundManager : public Component {
public:
    enum class MusicStart { Immediate = 0, BeforeCountdown = 1, AfterCountdown = 2 };
    enum class PlayMode { Order = 0, Random = 1 };
    struct DefaultSounds {
        std::shared_ptr<AudioClip> countdownSound;
        std::shared_ptr<AudioClip> startRaceSound;
        std::shared_ptr<AudioClip> checkpointSound;
        std::shared_ptr<AudioClip> speedTrapSound;
    };
    struct AdditionalGameSounds {
        std::string soundName;
        std::shared_ptr<AudioClip> sound;
    };

    static inline Ref<SoundManager> instance;

    Ref<AudioSource> audioSource;  // the source on this node, taken at creation; cues and effects
    DefaultSounds defaultSounds;
    std::vector<AdditionalGameSounds> additionalGameSounds;
    MusicStart musicStart = MusicStart::Immediate;
    PlayMode playMode = PlayMode::Order;
    float musicVolume = 0.25f;  // applied every frame while the race runs
    std::vector<std::shared_ptr<AudioClip>> backgroundMusic;
    Ref<AudioSource> bgmAudio;  // made by StartMusic
    int trackIndex = 0;
    int lastIndex = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Starts the playlist on a new "Background Music" source; an empty playlist plays nothing.
    void StartMusic();
    void PlayMusicTrack(int index);
    // Plays a track other than the last one, drawn at random.
    void NewRandomTrack();
    // Plays clip once, 2D, at full scale; a missing clip plays nothing.
    void PlayDefaultSound(const std::shared_ptr<AudioClip>& clip);
    // Plays every named effect called name; sound2D false leaves the cue source positional.
    void PlaySound(const std::string& name, bool sound2D);
    // A one-shot at a world point, on a temporary "One shot audio" object that lasts the clip.
    void PlayClip(const std::shared_ptr<AudioClip>& clip, const Vector3& position, float volume, float minDistance);
    // One of clips, drawn from the sound's own generator (never the race's shared one, so sound
    // leaves race results alone); null for an empty list.
    std::shared_ptr<AudioClip> PickClip(const std::vector<std::shared_ptr<AudioClip>>& clips);
    // Restores the master volume the player chose.
    void SetVolume();

private:
    Coroutine DestroyAfter(Ref<Object> object, float seconds);
    int DrawTrack();

    RandomGenerator random_{0x50D5EEDu};
};
