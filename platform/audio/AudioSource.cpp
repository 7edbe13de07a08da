/*
 * Changes only the playback record: which clip and one-shots are running, and whether they are
 * held. Each start or resume also makes sure the current audio system follows the source, if there
 * is one.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"

void AudioSource::TrackInAudioSystem() {
    AudioSystem* system = AudioSystem::current();
    if (system && playback_.trackedBy != system->serial()) system->Track(*this);
}

void AudioSource::Play() {
    // A paused clip resumes where it was. If only one-shots were paused, they are released and the
    // clip starts from 0.
    if (playback_.paused) {
        playback_.paused = false;
        if (playback_.playing) {
            TrackInAudioSystem();
            return;
        }
    }
    if (!clip) return;
    playback_.playing = true;
    playback_.position = 0;
    ++playback_.starts;
    TrackInAudioSystem();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) return;
    playback_.oneShots.push_back({std::move(oneShot), volumeScale, 0, playback_.nextOneShotId++});
    TrackInAudioSystem();
}

void AudioSource::Pause() {
    // An idle source ignores this; otherwise a later PlayOneShot would begin held.
    if (playback_.playing || !playback_.oneShots.empty()) playback_.paused = true;
}

void AudioSource::UnPause() { playback_.paused = false; }

void AudioSource::Stop() {
    playback_.playing = false;
    playback_.paused = false;
    playback_.position = 0;
    playback_.oneShots.clear();
}

bool AudioSource::isPlaying() const { return !playback_.paused && (playback_.playing || !playback_.oneShots.empty()); }

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }
