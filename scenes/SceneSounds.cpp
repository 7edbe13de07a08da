/*
 * Puts an audio source and a sound manager on one new object and fills the manager with clips
 * looked up by name in the shared sound bank. PlayMenuMusic then changes a manager that is already
 * filled.
 */
#include "scenes/SceneSounds.h"

#include "content/CueSounds.h"
#include "content/SoundBank.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"

SoundManager* SceneSounds::Build(Scene& scene, const std::vector<std::string>& music, SoundManager::MusicStart start) {
    SoundBank& bank = SoundBank::instance();
    Object* node = scene.CreateObject("Sound");
    node->AddComponent<AudioSource>();
    auto* sound = node->AddComponent<SoundManager>();
    // Clips are assigned by position, so the order of these four matters.
    sound->defaultSounds = {bank.Get("Countdown"), bank.Get("StartRace"), bank.Get("Checkpoint"), bank.Get("SpeedTrap")};
    // Each effect is filed under the same name that finds its clip.
    for (const std::string& name : CueSounds::Names()) sound->additionalGameSounds.push_back({name, bank.Get(name)});
    for (const std::string& track : music) sound->backgroundMusic.push_back(bank.Get(track));
    sound->musicStart = start;
    // Three race tracks: a different one follows each time one ends.
    sound->playMode = SoundManager::PlayMode::Random;
    return sound;
}

// Call it after Build, which would otherwise overwrite these values; the named effects and play
// mode stay as Build set them.
void SceneSounds::PlayMenuMusic(SoundManager& sound) {
    sound.defaultSounds = {};  // the title race counts down without beeps
    sound.backgroundMusic = {SoundBank::instance().Get(SoundBank::MenuMusic())};
    sound.musicStart = SoundManager::MusicStart::Immediate;
}
