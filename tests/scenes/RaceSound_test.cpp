#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <span>
#include <vector>

#include "content/SoundBank.h"
#include "platform/app/Engine.h"
#include "platform/app/HeadlessBackend.h"
#include "platform/app/WindowedBackend.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "profile/ProfileKeys.h"
#include "race/Korvani_RaceManager.h"
#include "race/Statistics.h"
#include "scenes/GameScenes.h"
#include "scenes/ScriptedRace.h"
#include "tests/render/XvfbDisplay.h"
#include "vehicles/SoundManager.h"
#include "vehicles/VehicleCamera.h"
#include "vehicles/VehicleControl.h"

namespace {
// OpenAL reads its driver list once, when first used: every test here has the null output (which
// every machine has) unless the run names a driver.
const bool kNullSoundDriver = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

constexpr int kRate = AudioSystem::kLoopbackRate;

// One scripted race (the autopiloted rickshaw alone, one lap) mixed on the loopback device, as
// --audio-out records it, with what the game was doing at each frame.
struct RaceRecording {
    struct Frame {
        std::size_t firstSample;  // mono sample where the frame's sound begins
        float rpm;                // the rickshaw's engine speed
        bool racing;              // the race has started and is not paused
        bool nitro;               // the nitro burns (its own loud loop covers the engine)
        bool pickup;              // a nitro pickup was taken this frame (its chime)
    };
    std::vector<float> mono;  // (left + right) / 2, -1..1
    std::int16_t peak = 0;    // largest |sample| of either channel
    std::vector<Frame> frames;
    std::vector<std::size_t> countdownTicks;  // first sample of the frames "3", "2", "1" and "GO!" appeared
    std::vector<std::pair<std::size_t, std::size_t>> paused;  // sample ranges heard while paused

    // pauseAt: seconds after the start at which the race is paused for a second (0: never).
    static RaceRecording Record(float masterVolume, bool musicMuted, double pauseAt = 0) {
        RaceRecording r;
        Engine engine(std::make_unique<HeadlessBackend>(), KeyValueStore::InMemory());
        GameScenes::Register(engine.runtime().scenes(), engine.runtime().resources());
        Prefs::SetFloat(ProfileKeys::MasterVolume, masterVolume);
        int lastCount = -1;
        bool counting = false;
        int pickups = 0;
        double racingSeconds = 0;
        std::size_t pausedFrom = 0;
        std::string error;
        engine.UseAudio(AudioSystem::ForLoopback(
            [&](std::span<const std::int16_t> s) {
                const std::size_t first = r.mono.size();
                for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
                    r.mono.push_back((s[i] + s[i + 1]) / 65536.0f);
                    r.peak = std::max<std::int16_t>(r.peak, std::max<std::int16_t>(std::abs(s[i]), std::abs(s[i + 1])));
                }
                Korvani_RaceManager* race = Korvani_RaceManager::instance.get();
                if (!race) return;
                if (SoundManager* sound = SoundManager::instance.get(); sound && musicMuted) sound->musicVolume = 0;
                // The sink runs after the frame's game work: what the game did this frame is heard
                // from this frame's first sample.
                if (race->startCountdown && race->currentCountdownTime < lastCount && race->currentCountdownTime > 0)
                    r.countdownTicks.push_back(first);
                if (counting && !race->startCountdown && !race->raceStarted) r.countdownTicks.push_back(first);
                counting = race->startCountdown;
                lastCount = race->currentCountdownTime;

                const bool paused = race->_raceState == Korvani_RaceManager::RaceState::Paused;
                VehicleControl* car = VehicleCamera::instance ? VehicleCamera::instance->carScript.get() : nullptr;
                const Statistics* stats = car ? car->GetComponent<Statistics>() : nullptr;
                const int taken = stats ? stats->pickups : 0;
                r.frames.push_back({first, car ? car->motorRPM : 0, race->raceStarted && !paused, car && car->shift,
                                    taken > pickups});
                pickups = taken;
                if (!race->raceStarted || pauseAt <= 0) return;
                racingSeconds += double(s.size() / 2) / kRate;
                if (!paused && racingSeconds >= pauseAt && racingSeconds < pauseAt + 0.1) {
                    race->PauseRace();
                    pausedFrom = r.mono.size();
                } else if (paused && r.mono.size() >= pausedFrom + kRate) {
                    r.paused.emplace_back(pausedFrom, r.mono.size());
                    race->PauseRace();
                }
            },
            error));
        ScriptedRace::Options options;
        options.laps = 1;
        options.opponents = 0;
        options.autopilot = true;
        options.seed = 5;
        EXPECT_TRUE(ScriptedRace::Run(engine, options, error)) << error;
        AudioListener::SetVolume(1);
        AudioListener::SetPause(false);
        return r;
    }

    float Rms(std::size_t from, std::size_t to) const {
        double sum = 0;
        to = std::min(to, mono.size());
        for (std::size_t i = from; i < to; ++i) sum += double(mono[i]) * mono[i];
        return to > from ? float(std::sqrt(sum / double(to - from))) : 0.0f;
    }
    // Strength of frequency hz over samples [from, from + n) (Goertzel), as a sine's amplitude.
    float Tone(std::size_t from, std::size_t n, float hz) const {
        const float w = 2 * std::numbers::pi_v<float> * hz / kRate;
        const float k = 2 * std::cos(w);
        float s1 = 0, s2 = 0;
        for (std::size_t i = from; i < from + n && i < mono.size(); ++i) {
            const float s0 = mono[i] + k * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        return 2 * std::sqrt(std::max(0.0f, s1 * s1 + s2 * s2 - k * s1 * s2)) / float(n);
    }
    // The fundamental of [from, from + n) between 40 and 500 Hz (the YIN difference function,
    // at a quarter of the rate), or 0 when nothing periodic is found.
    float Fundamental(std::size_t from, std::size_t n) const {
        std::vector<float> x;
        for (std::size_t i = from; i + 4 <= from + n && i + 4 <= mono.size(); i += 4)
            x.push_back((mono[i] + mono[i + 1] + mono[i + 2] + mono[i + 3]) / 4);
        const float rate = kRate / 4.0f;
        const int minLag = int(rate / 500), maxLag = int(rate / 40);
        const int w = int(x.size()) - maxLag;
        if (w <= 0) return 0;
        std::vector<float> d(std::size_t(maxLag + 1), 0.0f);
        for (int lag = 1; lag <= maxLag; ++lag)
            for (int i = 0; i < w; ++i) d[std::size_t(lag)] += (x[std::size_t(i)] - x[std::size_t(i + lag)]) * (x[std::size_t(i)] - x[std::size_t(i + lag)]);
        float running = 0;
        for (int lag = 1; lag <= maxLag; ++lag) {
            running += d[std::size_t(lag)];
            d[std::size_t(lag)] = running > 0 ? d[std::size_t(lag)] * float(lag) / running : 1;
        }
        for (int lag = minLag; lag < maxLag; ++lag)
            if (d[std::size_t(lag)] < 0.2f) {
                while (lag + 1 < maxLag && d[std::size_t(lag + 1)] < d[std::size_t(lag)]) ++lag;
                return rate / float(lag);
            }
        return 0;
    }
};

float Correlation(const std::vector<float>& a, const std::vector<float>& b) {
    const double n = double(a.size());
    double ma = 0, mb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) ma += a[i], mb += b[i];
    ma /= n, mb /= n;
    double sab = 0, saa = 0, sbb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        sab += (a[i] - ma) * (b[i] - mb);
        saa += (a[i] - ma) * (a[i] - ma);
        sbb += (b[i] - mb) * (b[i] - mb);
    }
    return float(sab / std::sqrt(saa * sbb));
}
}  // namespace

// The whole race's mix: the rickshaw's engine note follows its engine speed, the countdown's
// beeps come on the frames the numbers appear, nothing clips, and a pause silences everything.
TEST(RaceSound, TheEngineFollowsTheRpmTheBeepsKeepTheCountdownAndNothingClips) {
    const RaceRecording race = RaceRecording::Record(1, true, 20);
    ASSERT_GT(race.mono.size(), std::size_t(30 * kRate));
    EXPECT_LT(race.peak, 32767);

    // Every 0.1 s of racing: the note heard against the engine speed then.
    std::vector<float> rpm, pitch;
    for (std::size_t f = 0; f + 6 < race.frames.size(); f += 6) {
        if (!race.frames[f].racing || !race.frames[f + 6].racing) continue;
        // The nitro's loop and the pickups' chime cover the engine while they sound.
        bool covered = false;
        for (std::size_t g = f >= 60 ? f - 60 : 0; g <= f + 6; ++g) covered = covered || race.frames[g].nitro || race.frames[g].pickup;
        if (covered) continue;
        const float heard = race.Fundamental(race.frames[f].firstSample, race.frames[f + 6].firstSample - race.frames[f].firstSample);
        if (heard <= 0) continue;
        rpm.push_back(race.frames[f + 3].rpm);
        pitch.push_back(heard);
    }
    ASSERT_GT(rpm.size(), 200u);
    const float correlation = Correlation(rpm, pitch);
    EXPECT_GE(correlation, 0.8f);
    RecordProperty("EngineRpmCorrelation", std::to_string(correlation));

    // Four beeps, each starting within a frame or two of its number.
    ASSERT_EQ(race.countdownTicks.size(), 4u);
    const std::size_t window = kRate / 100;
    for (std::size_t k = 0; k < 3; ++k) {
        const std::size_t at = race.countdownTicks[k];
        EXPECT_LT(race.Tone(at - 4 * window, window, 880), 0.005f) << k;
        bool heard = false;
        for (std::size_t w = 0; w < 3 && !heard; ++w) heard = race.Tone(at + w * window, window, 880) > 0.02f;
        EXPECT_TRUE(heard) << "beep " << k;
    }
    EXPECT_GT(race.Rms(race.countdownTicks[3], race.countdownTicks[3] + kRate / 4),
              2 * race.Rms(race.countdownTicks[3] - kRate / 4, race.countdownTicks[3]));  // "GO!"

    ASSERT_EQ(race.paused.size(), 1u);
    const auto [from, to] = race.paused.front();
    EXPECT_GT(race.Rms(from - kRate / 2, from), 0.01f);
    EXPECT_LT(race.Rms(from + kRate / 100, to), 1e-5f);
    EXPECT_GT(race.Rms(to + kRate / 10, to + kRate / 2), 0.01f);
}

// The same race at half the master volume is the same mix at half the level.
TEST(RaceSound, TheMixFollowsTheMasterVolume) {
    const RaceRecording full = RaceRecording::Record(1, false);
    const RaceRecording half = RaceRecording::Record(0.5f, false);
    ASSERT_EQ(full.mono.size(), half.mono.size());
    for (double second : {3.0, 9.0, 20.0, 40.0}) {
        const std::size_t at = std::size_t(second * kRate);
        const float level = full.Rms(at, at + kRate);
        ASSERT_GT(level, 0.005f) << second;
        EXPECT_NEAR(half.Rms(at, at + kRate) / level, 0.5f, 0.02f) << second;
    }
}

// In a window the game opens the system's sound device (OpenAL's null output here, which every
// machine has).
TEST(RaceSound, AWindowedGameOpensASoundDevice) {
    ASSERT_TRUE(kNullSoundDriver);
    EnsureDisplay();
    if (::testing::Test::HasFatalFailure()) return;
    WindowedBackend::Settings settings;
    settings.title = "sound device test";
    std::string error;
    std::unique_ptr<WindowedBackend> window = WindowedBackend::Create(settings, error);
    ASSERT_TRUE(window) << error;
    Engine engine(std::move(window), KeyValueStore::InMemory());
    ASSERT_TRUE(engine.StartAudio(std::nullopt, error)) << error;
    EXPECT_TRUE(engine.audio().hasDevice());
}

// Both menu scenes play the menu music from their start, also when the player's last race is
// over, and the title's showcase race counts down without beeps.
TEST(MenuSound, TheMenusPlayTheMenuMusicAlsoAfterARace) {
    for (const char* menu : {"MainMenu", "CarMenu"}) {
        SCOPED_TRACE(menu);
        Engine engine(std::make_unique<HeadlessBackend>(), KeyValueStore::InMemory());
        GameScenes::Register(engine.runtime().scenes(), engine.runtime().resources());
        VehicleCamera::raceCompleted = true;
        ASSERT_TRUE(engine.runtime().scenes().LoadSceneNow(menu));
        engine.Run(30);
        SoundManager* sound = SoundManager::instance.get();
        ASSERT_NE(sound, nullptr);
        ASSERT_TRUE(sound->bgmAudio);
        EXPECT_TRUE(sound->bgmAudio->isPlaying());
        EXPECT_TRUE(sound->bgmAudio->loop);
        EXPECT_EQ(sound->bgmAudio->clip, SoundBank::instance().Get(SoundBank::MenuMusic()));
        EXPECT_FLOAT_EQ(sound->bgmAudio->volume, sound->musicVolume);
        EXPECT_FALSE(sound->defaultSounds.countdownSound && std::string(menu) == "MainMenu");
    }
}
