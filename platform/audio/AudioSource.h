#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

// How a positional source fades with distance d beyond minDistance.
enum class AudioRolloffMode {
    Logarithmic,  // minDistance / d, as sound fades in the open; held at its maxDistance value beyond it
    Linear,       // straight from full at minDistance to silence at maxDistance
};

// A sound emitter on an object. The fields say what it plays and how; the running audio system
// (AudioSystem, owned by the engine) reads them every frame, so changes are heard on the next
// frame. Playback keeps time whether or not a sound device is open: a clip that does not loop
// stops when it has played out, at pitch times the frame's real seconds.
//
// The source follows its object's world position. Disabling it (or its object) stops it;
// destroying it frees whatever the device held for it. Copies (Instantiate) take every field and
// start stopped (playing again if playOnAwake).
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;  // what Play plays; null plays nothing. Changing it while playing
                                      // goes on with the new clip at the same time into it
    float volume = 1;        // gain 0..1 before distance and the listener's master volume
    float pitch = 1;         // playback rate, 1 = as recorded (0..10)
    bool loop = false;
    bool mute = false;       // silent, but keeps time
    bool playOnAwake = false;  // plays whenever the source becomes enabled and active

    // --- placing the sound in the world ---
    float spatialBlend = 0;  // 0 = 2D (no position, no fading), 1 = fully 3D
    float minDistance = 1;   // metres within which a 3D source is heard at full volume
    float maxDistance = 500; // metres where the fading ends (see AudioRolloffMode)
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float dopplerLevel = 1;  // 0 = no pitch shift from motion, 1 = as in air

    // Starts clip from its beginning; resumes instead when paused. Without a clip nothing plays.
    void Play();
    // Plays clip once over whatever this source plays, at volume × volumeScale, with this
    // source's pitch, position and mute. Several may overlap; each ends with its clip.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    // Holds the clip and every one-shot where they are; UnPause (or Play) goes on from there.
    void Pause();
    void UnPause();
    // Stops the clip and every one-shot.
    void Stop();
    // The clip or a one-shot is sounding (not paused, not stopped).
    bool isPlaying() const;
    // Seconds into the clip (0 when stopped).
    float time() const { return static_cast<float>(playback_.position); }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1;
        double position = 0;  // seconds into the clip
        std::uint32_t id = 0;
    };
    // What is playing now. A copy of a source starts with none of it.
    struct Playback {
        Playback() = default;
        Playback(const Playback&) : Playback() {}
        Playback& operator=(const Playback&) = delete;

        bool playing = false;
        bool paused = false;
        double position = 0;         // seconds into the clip
        std::uint32_t starts = 0;    // goes up with every start from the beginning
        std::vector<OneShot> oneShots;
        std::uint32_t nextOneShotId = 1;
        std::uint64_t trackedBy = 0;  // serial of the audio system that follows this source
    };
    void TrackInAudioSystem();

    Playback playback_;
};
