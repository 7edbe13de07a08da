#pragma once
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"

// The game's sounds, all made by code, looked up by name. A clip is made the first time it is
// asked for and kept; music, which takes longest to make, is also kept on disk between runs (in
// the cache folder). Prefetch makes everything ahead on worker threads, so neither launch nor the
// first race waits for sound. Safe to use from any thread; clips never change once made.
//
// Names:
//   "Engine/<kind>/Idle", ".../Low", ".../High"  seamless engine loops, meant to be pitched and
//        blended by rpm and load, for each kind of EngineKinds()
//   "Nitro" (loop), "GearChange", "Skid/Road", "Skid/Grass" (loops), "Crash1".."Crash3"
//        (scaled by the impact), "Horn"
//   "Countdown", "StartRace", "Checkpoint", "SpeedTrap"     race cues
//   "Button", "Win", "WinPage", "FailPage", "BoosterCollect", "Loading", "LoadingIn",
//   "LoadingOut", "MenuIntro", "CharacterSound", "VSSound", "Shoot", "LevelComplete", "LevelFail"
//   "Music/Race1".."Music/Race3", "Music/Menu"     music, a minute or more each, seamless loops
class SoundBank {
public:
    static SoundBank& instance();
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // The clip, made now if needed (or waited for, while a worker makes it); null for an unknown name.
    std::shared_ptr<AudioClip> Get(std::string_view name);
    bool Has(std::string_view name) const;
    std::vector<std::string> Names() const;

    // Starts making every clip not made yet on worker threads (a thread for each music track, one
    // for all the rest), so the game's first asks find them ready. Call it once at start-up.
    void Prefetch();

    // Where music is kept between runs; empty keeps nothing on disk. Default
    // $XDG_CACHE_HOME/rickshaw-rally/sound, or ~/.cache/rickshaw-rally/sound.
    void SetCacheDirectory(std::filesystem::path directory);
    static std::filesystem::path DefaultCacheDirectory();

    static const std::vector<std::string>& EngineKinds();  // "Rickshaw" … "Maharaja", "Car"
    static const std::vector<std::string>& RaceMusic();    // playlist of a race
    static const std::string& MenuMusic();

private:
    using Maker = std::function<std::shared_ptr<AudioClip>()>;
    struct Entry {
        Maker make;
        bool keepOnDisk = false;
        std::shared_future<std::shared_ptr<AudioClip>> clip;  // valid once someone makes it
    };
    SoundBank();
    void Register(std::string name, Maker make, bool keepOnDisk = false);
    std::shared_ptr<AudioClip> Make(const std::string& name, const Entry& entry);

    mutable std::mutex mutex_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::filesystem::path cacheDirectory_;
    std::vector<std::thread> workers_;
};
