#pragma once
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

// A sound emitter on an object: what it plays and how. This is the state game code reads and
// writes; no sound device is driven yet, so Play and Stop only change isPlaying (a looping source
// plays until stopped, a one-shot is reported as playing until stopped too). Copies (Instantiate)
// share the clip and start stopped unless playOnAwake.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;  // null plays nothing
    float volume = 1;                 // gain 0..1 before the listener's master gain
    float pitch = 1;                  // playback rate, 1 = as recorded
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    float spatialBlend = 0;  // 0 = 2D (no position), 1 = fully 3D
    float minDistance = 1;   // m within which a 3D source is heard at full volume

    AudioSource() = default;
    AudioSource(const AudioSource& other) : Component(other), clip(other.clip), volume(other.volume),
        pitch(other.pitch), loop(other.loop), mute(other.mute), playOnAwake(other.playOnAwake),
        spatialBlend(other.spatialBlend), minDistance(other.minDistance) {}

    void Awake() override {
        if (playOnAwake) Play();
    }
    // Starts the clip from its beginning; without a clip nothing plays.
    void Play() { playing_ = clip != nullptr; }
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }

private:
    bool playing_ = false;
};
