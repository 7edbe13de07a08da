/*
 * Keeps a table from sound names to the recipes that make them, and makes each clip on demand. The
 * constructor fills the table; after that its set of names stays fixed. Get hands the work to the
 * first caller and lets later ones wait on a shared future, while Make goes to the disk cache
 * first for music. Prefetch simply calls Get from worker threads. One mutex guards the futures and
 * the cache folder, and is not held while a clip is made.
 */
#include "content/SoundBank.h"

#include <cstdlib>

#include "content/CueSounds.h"
#include "content/MusicTracks.h"
#include "content/VehicleSounds.h"
#include "platform/audio/AudioClipFile.h"

namespace {
// Goes up whenever a kept (music) recipe changes, so older files on disk are not read.
constexpr int kRecipeVersion = 1;
}  // namespace

SoundBank& SoundBank::instance() {
    static SoundBank bank;
    return bank;
}

// The recipes capture their names by value, because they run long after these loops are over.
SoundBank::SoundBank() : cacheDirectory_(DefaultCacheDirectory()) {
    for (const std::string& kind : EngineKinds())
        for (const char* layer : {"Idle", "Low", "High"})
            Register("Engine/" + kind + "/" + layer, [kind, layer = std::string(layer)] { return VehicleSounds::EngineLayer(kind, layer); });
    Register("Nitro", VehicleSounds::Nitro);
    Register("GearChange", VehicleSounds::GearChange);
    Register("Skid/Road", VehicleSounds::SkidRoad);
    Register("Skid/Grass", VehicleSounds::SkidGrass);
    for (int i = 1; i <= 3; ++i) Register("Crash" + std::to_string(i), [i] { return VehicleSounds::Crash(i); });
    Register("Horn", VehicleSounds::Horn);
    for (const std::string& name : CueSounds::Names())
        Register(name, [name] { return CueSounds::Make(name); });
    // The final true marks music as kept on disk.
    for (const std::string& name : MusicTracks::Names())
        Register(name, [name] { return MusicTracks::Make(name); }, true);
}

// The recipes' own tables were first used by the constructor, so they outlive this (statics go in
// reverse order of construction) and workers still making clips at exit can finish.
SoundBank::~SoundBank() {
    // Waits for running workers, which still use this object; destroying a joinable std::thread
    // would end the program.
    for (std::thread& worker : workers_) worker.join();
}

// Takes no lock, as only the constructor calls it. Registering a name twice replaces the earlier
// entry.
void SoundBank::Register(std::string name, Maker make, bool keepOnDisk) {
    entries_[std::move(name)] = Entry{std::move(make), keepOnDisk, {}};
}

const std::vector<std::string>& SoundBank::EngineKinds() { return VehicleSounds::Kinds(); }
const std::vector<std::string>& SoundBank::RaceMusic() { return MusicTracks::RacePlaylist(); }
const std::string& SoundBank::MenuMusic() { return MusicTracks::MenuTrack(); }

std::filesystem::path SoundBank::DefaultCacheDirectory() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "rickshaw-rally" / "sound";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".cache" / "rickshaw-rally" / "sound";
    // With neither variable there is no folder, and music is made anew in each run.
    return {};
}

// Affects clips made from now on; those already made stay as they are.
void SoundBank::SetCacheDirectory(std::filesystem::path directory) {
    std::lock_guard lock(mutex_);
    cacheDirectory_ = std::move(directory);
}

bool SoundBank::Has(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return entries_.contains(name);
}

std::vector<std::string> SoundBank::Names() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const auto& [name, entry] : entries_) names.push_back(name);
    return names;
}

// Must be called without mutex_ held, since it locks it to read the folder and std::mutex can't be
// locked twice by one thread.
std::shared_ptr<AudioClip> SoundBank::Make(const std::string& name, const Entry& entry) {
    std::filesystem::path file;
    if (entry.keepOnDisk) {
        std::lock_guard lock(mutex_);
        if (!cacheDirectory_.empty()) {
            // Slashes would act as subfolders, so "Music/Race1" becomes "Music-Race1-v1.clip".
            std::string flat = name;
            for (char& c : flat)
                if (c == '/') c = '-';
            file = cacheDirectory_ / (flat + "-v" + std::to_string(kRecipeVersion) + ".clip");
        }
    }
    // If no clip can be loaded, the recipe runs as if nothing had been kept.
    if (!file.empty())
        if (auto kept = AudioClipFile::Load(file, name)) return kept;
    std::shared_ptr<AudioClip> clip = entry.make();
    if (clip) clip->name = name;
    if (clip && !file.empty()) AudioClipFile::Save(*clip, file);  // a cache: failing to keep it only costs time
    return clip;
}

std::shared_ptr<AudioClip> SoundBank::Get(std::string_view name) {
    std::promise<std::shared_ptr<AudioClip>> made;
    std::shared_future<std::shared_ptr<AudioClip>> clip;
    const Entry* toMake = nullptr;
    std::string key;
    {
        std::lock_guard lock(mutex_);
        auto it = entries_.find(name);
        if (it == entries_.end()) return nullptr;
        if (!it->second.clip.valid()) {
            // Storing the future under the lock claims the clip: a later caller finds it valid and
            // waits, so the recipe isn't run twice.
            it->second.clip = made.get_future().share();
            // This pointer stays good after the lock is released, because map entries don't move
            // and none are erased.
            toMake = &it->second;
            key = it->first;
        }
        clip = it->second.clip;
    }
    // Made outside the lock, so other clips can be made meanwhile; whoever asks for this one waits.
    if (toMake) made.set_value(Make(key, *toMake));
    // Waits outside the lock, so a slow clip doesn't hold up requests for others.
    return clip.get();
}

// Workers started here wait at Get's lock until this loop has finished with the table. A clip
// asked for in the meantime is still made once, as Get settles who makes it.
void SoundBank::Prefetch() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> effects;
    for (const auto& [name, entry] : entries_) {
        if (entry.clip.valid()) continue;
        if (entry.keepOnDisk)
            workers_.emplace_back([this, name] { Get(name); });  // a track each: they take longest
        else
            effects.push_back(name);
    }
    // The effects are made one after another on a single thread, in name order.
    if (!effects.empty())
        workers_.emplace_back([this, effects] {
            for (const std::string& name : effects) Get(name);
        });
}
