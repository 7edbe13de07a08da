/*
 * Asks the shared SoundBank for its clips by name and measures them: length, loudness, peak,
 * channel count and how smoothly loops close. The helpers work on a clip's interleaved float
 * samples. Because the bank is one instance for the whole process, the music test points it at an
 * emptied cache folder and prefetches before it asks for a track. It then loads the stored files
 * separately and compares them with the clips in memory.
 */
#include "content/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/audio/AudioClipFile.h"

namespace {
float Peak(const AudioClip& clip) {
    float peak = 0;
    for (float v : clip.samples) peak = std::max(peak, std::fabs(v));
    return peak;
}
float Rms(const AudioClip& clip) {
    double sum = 0;
    for (float v : clip.samples) sum += double(v) * v;
    // The sum is kept in double because a minute of stereo adds up millions of small squares. An
    // empty clip gives 0 instead of dividing by zero.
    return clip.samples.empty() ? 0.0f : float(std::sqrt(sum / double(clip.samples.size())));
}
// The jump from a loop's last frame back to its first, against the typical step between frames.
float SeamJump(const AudioClip& clip) {
    // Samples are interleaved, so going back c entries reaches the same channel one frame earlier.
    // The clip needs more than one frame and must not be constant, or the divisions have nothing
    // to divide by.
    const auto c = std::size_t(clip.channels);
    double steps = 0;
    for (std::size_t i = c; i < clip.samples.size(); ++i) steps += std::fabs(clip.samples[i] - clip.samples[i - c]);
    const double typical = steps / double(clip.samples.size() - c);
    // Only the first channel is compared at the seam. A result near 1 means the wrap is no bigger
    // than an ordinary step; the tests accept anything below 4.
    return float(std::fabs(clip.samples.front() - clip.samples[clip.samples.size() - c]) / typical);
}
}  // namespace

TEST(SoundBank, EveryNamedSoundTheGameAsksForIsThereAndAudible) {
    std::vector<std::string> names = {"Button", "Win", "WinPage", "FailPage", "BoosterCollect", "Countdown",
                                      "StartRace", "Checkpoint", "SpeedTrap", "Nitro", "GearChange", "Skid/Road",
                                      "Skid/Grass", "Crash1", "Crash2", "Crash3", "Horn", "Loading", "LoadingIn",
                                      "LoadingOut", "MenuIntro", "CharacterSound", "VSSound", "Shoot",
                                      "LevelComplete", "LevelFail"};
    // Engine sounds are named from the bank's own list of kinds, so a new kind is tested here
    // without a change, and needs all three layers.
    for (const std::string& kind : SoundBank::EngineKinds())
        for (const char* layer : {"Idle", "Low", "High"}) names.push_back("Engine/" + kind + "/" + layer);
    for (const std::string& name : names) {
        const auto clip = SoundBank::instance().Get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name, name);
        EXPECT_GT(clip->length(), 0.02f) << name;
        EXPECT_LT(clip->length(), 6) << name;
        EXPECT_GT(Rms(*clip), 0.01f) << name;
        EXPECT_LE(Peak(*clip), 0.9f) << name;
        // Compares pointers, not samples: a second request must return the very same clip.
        EXPECT_EQ(SoundBank::instance().Get(name), clip) << name << " is made once";
    }
    EXPECT_EQ(SoundBank::instance().Get("NoSuchSound"), nullptr);
}

TEST(SoundBank, SoundsHeardInTheWorldAreMonoAndTheLoopsHaveNoSeam) {
    for (const std::string& kind : SoundBank::EngineKinds())
        for (const char* layer : {"Idle", "Low", "High"}) {
            const auto clip = SoundBank::instance().Get("Engine/" + kind + "/" + layer);
            EXPECT_EQ(clip->channels, 1) << clip->name;
            EXPECT_LT(SeamJump(*clip), 4) << clip->name;
        }
    for (const char* name : {"Nitro", "Skid/Road", "Skid/Grass"}) {
        const auto clip = SoundBank::instance().Get(name);
        EXPECT_EQ(clip->channels, 1) << name;
        EXPECT_LT(SeamJump(*clip), 4) << name;
    }
    for (const char* name : {"Crash1", "GearChange", "Horn"}) EXPECT_EQ(SoundBank::instance().Get(name)->channels, 1) << name;
}

TEST(SoundBank, EachMusicTrackIsAMinuteOrMoreOfStereoThatLoopsAndIsKeptOnDisk) {
    const auto cache = std::filesystem::path(::testing::TempDir()) / "rr-sound-cache";
    // Files left by an earlier run would otherwise be found in the folder and could stand in for
    // the ones this run should write.
    std::filesystem::remove_all(cache);
    SoundBank::instance().SetCacheDirectory(cache);
    SoundBank::instance().Prefetch();  // the tracks are made side by side
    std::vector<std::string> tracks = SoundBank::RaceMusic();
    ASSERT_GE(tracks.size(), 3u);
    tracks.push_back(SoundBank::MenuMusic());
    for (const std::string& name : tracks) {
        const auto clip = SoundBank::instance().Get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GE(clip->length(), 60) << name;
        EXPECT_EQ(clip->channels, 2) << name;
        EXPECT_GT(Rms(*clip), 0.05f) << name;
        EXPECT_LE(Peak(*clip), 0.9f) << name;
        EXPECT_LT(SeamJump(*clip), 4) << name;
        // The file name is the track name with its sixth character replaced by a dash, so
        // "Abcde/Tune" would be kept as "Abcde-Tune-v1.clip". A change to the bank's file naming
        // must be repeated here.
        const auto kept = AudioClipFile::Load(cache / (name.substr(0, 5) + "-" + name.substr(6) + "-v1.clip"), name);
        ASSERT_TRUE(kept) << name;
        // Exact equality: storing a track must not cost any precision.
        EXPECT_EQ(kept->samples, clip->samples);
    }
}
