#include "vehicles/SoundManager.h"

#include "platform/audio/AudioListener.h"
#include "platform/store/Prefs.h"
#include "profile/ProfileKeys.h"
#include "race/Korvani_RaceManager.h"

void SoundManager::Awake() {
    instance = this;
    RaceHooks& hooks = Korvani_RaceManager::hooks;
    // A race without a countdown has nothing to start the music before.
    hooks.countdownSkipped.Connect(*this, [this] {
        if (musicStart == MusicStart::BeforeCountdown) musicStart = MusicStart::AfterCountdown;
    });
    hooks.countdownStarted.Connect(*this, [this] {
        if (musicStart == MusicStart::BeforeCountdown) StartMusic();
    });
    hooks.countdownTick.Connect(*this, [this](int number) {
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
    hooks.resumed.Connect(*this, [this] { SetVolume(); });
}

void SoundManager::SetVolume() { AudioListener::SetVolume(Prefs::GetFloat(ProfileKeys::MasterVolume, 1.0f)); }
