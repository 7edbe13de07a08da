/*
 * Plays a scene's cues, effects and music in answer to race hooks. Awake wires the hooks and finds
 * the cue source; the music starts from Start or from a hook, depending on musicStart, and Update
 * then keeps its volume and moves on when a track ends. Cues and named effects share one source,
 * while PlayClip builds a temporary object for each positional sound. Volume and pause act on the
 * listener, so they cover all of these together.
 */
#include "vehicles/SoundManager.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Scene.h"
#include "platform/store/Prefs.h"
#include "profile/ProfileKeys.h"
#include "race/Korvani_RaceManager.h"
#include "vehicles/VehicleCamera.h"

void SoundManager::Awake() {
    instance = this;
    audioSource = GetComponent<AudioSource>();
    SetVolume();

    RaceHooks& hooks = Korvani_RaceManager::hooks;
    // A race without a countdown has nothing to start the music before.
    hooks.countdownSkipped.Connect(*this, [this] {
        if (musicStart == MusicStart::BeforeCountdown) musicStart = MusicStart::AfterCountdown;
    });
    hooks.countdownStarted.Connect(*this, [this] {
        if (musicStart == MusicStart::BeforeCountdown) StartMusic();
    });
    hooks.countdownTick.Connect(*this, [this](int number) {
        // A tick of 0 is the start signal; 3, 2 and 1 play the ordinary countdown sound.
        PlayDefaultSound(number == 0 ? defaultSounds.startRaceSound : defaultSounds.countdownSound);
    });
    hooks.raceStarted.Connect(*this, [this] {
        if (musicStart == MusicStart::AfterCountdown) StartMusic();
    });
    hooks.playerPassedCheckpoint.Connect(*this, [this](Checkpoint::CheckpointType type) {
        PlayDefaultSound(type == Checkpoint::CheckpointType::TimeCheckpoint ? defaultSounds.checkpointSound
                                                                             : defaultSounds.speedTrapSound);
    });
    hooks.soundEffect.Connect(*this, [this](const std::string& name) { PlaySound(name, true); });
    // Reads the stored volume again, so a value saved during the pause is heard on return.
    hooks.resumed.Connect(*this, [this] { SetVolume(); });
    // A paused race holds every sound where it is; resuming goes on from there.
    hooks.stateChanged.Connect(*this, [] {
        const Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();
        AudioListener::SetPause(manager && manager->_raceState == Korvani_RaceManager::RaceState::Paused);
    });
}

void SoundManager::Start() {
    if (musicStart == MusicStart::Immediate) StartMusic();
}

void SoundManager::Update() {
    AudioSource* music = bgmAudio.get();
    if (!music) return;
    // Tested before the track check, so a track that ends after the race is not followed by
    // another.
    if (VehicleCamera::raceCompleted) {
        // The track keeps running, silent, once the player's race is over.
        music->volume = 0;
        return;
    }
    if (!music->isPlaying()) {
        if (playMode == PlayMode::Random) {
            NewRandomTrack();
        } else {
            // Three tracks play as 0, 1, 2, 0: the index goes up first and wraps at the list's
            // size.
            if (++trackIndex >= static_cast<int>(backgroundMusic.size())) trackIndex = 0;
            PlayMusicTrack(trackIndex);
        }
    }
    music->volume = musicVolume;
}

// A scene left while paused must not leave the next one silent.
void SoundManager::OnDestroy() { AudioListener::SetPause(false); }

void SoundManager::StartMusic() {
    if (backgroundMusic.empty()) return;
    Object* node = gameObject().scene()->CreateObject("Background Music");
    auto* music = node->AddComponent<AudioSource>();
    bgmAudio = music;
    music->volume = 1;
    // A lone track loops by itself; a longer list must not, or Update would never see a track end.
    music->loop = backgroundMusic.size() == 1;
    music->spatialBlend = 0;
    const int index = playMode == PlayMode::Random ? DrawTrack() : 0;
    music->clip = backgroundMusic[static_cast<size_t>(index)];
    music->Play();
    lastIndex = index;
}

void SoundManager::PlayMusicTrack(int index) {
    AudioSource* music = bgmAudio.get();
    if (!music || index < 0 || index >= static_cast<int>(backgroundMusic.size())) return;
    music->clip = backgroundMusic[static_cast<size_t>(index)];
    music->Play();
    lastIndex = index;
}

void SoundManager::NewRandomTrack() {
    // A single track loops and never gets here; the guard keeps a one-track list from spinning.
    if (backgroundMusic.size() < 2) return PlayMusicTrack(0);
    int index = DrawTrack();
    while (index == lastIndex) index = DrawTrack();
    PlayMusicTrack(index);
}

// Relies on Range leaving out its upper bound: three tracks give 0, 1 or 2, each a valid index.
int SoundManager::DrawTrack() { return random_.Range(0, static_cast<int>(backgroundMusic.size())); }

void SoundManager::PlayDefaultSound(const std::shared_ptr<AudioClip>& clip) {
    AudioSource* source = audioSource.get();
    if (!source) return;
    // PlaySound may have left the shared source positional, so the blend is set back for each cue.
    source->spatialBlend = 0;
    if (clip) source->PlayOneShot(clip, 1);
}

void SoundManager::PlaySound(const std::string& name, bool sound2D) {
    AudioSource* source = audioSource.get();
    if (!source) return;
    source->spatialBlend = sound2D ? 0.0f : 1.0f;
    // The loop goes on after a match, so entries sharing a name sound together; an unknown name
    // plays nothing.
    for (const AdditionalGameSounds& effect : additionalGameSounds)
        if (effect.soundName == name && effect.sound) source->PlayOneShot(effect.sound, 1);
}

void SoundManager::PlayClip(const std::shared_ptr<AudioClip>& clip, const Vector3& position, float volume,
                            float minDistance) {
    if (!clip) return;
    Object* node = gameObject().scene()->CreateObject("One shot audio");
    node->transform().SetPosition(position);
    auto* source = node->AddComponent<AudioSource>();
    source->spatialBlend = 1;
    source->clip = clip;
    source->volume = volume;
    source->minDistance = minDistance;
    source->Play();
    // The clip's length sets the node's lifetime: a 1.5 s clip has its object destroyed about 1.5
    // s after it starts.
    StartCoroutine(DestroyAfter(node, clip->length()));
}

Coroutine SoundManager::DestroyAfter(Ref<Object> object, float seconds) {
    co_await WaitForSeconds(seconds);
    Object::Destroy(object.get());
}

std::shared_ptr<AudioClip> SoundManager::PickClip(const std::vector<std::shared_ptr<AudioClip>>& clips) {
    // The null can go straight to PlayClip, which returns at once for a missing clip.
    if (clips.empty()) return nullptr;
    return clips[static_cast<size_t>(random_.Range(0, static_cast<int>(clips.size())))];
}

// With no stored value the volume is full, 1.
void SoundManager::SetVolume() { AudioListener::SetVolume(Prefs::GetFloat(ProfileKeys::MasterVolume, 1.0f)); }
