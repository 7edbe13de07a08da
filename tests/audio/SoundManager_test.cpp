#include "vehicles/SoundManager.h"

#include <string>
#include <vector>

#include "platform/store/Prefs.h"
#include "profile/ProfileKeys.h"
#include "tests/audio/AudioFixture.h"
#include "vehicles/VehicleCamera.h"

// The scene sound manager on a source of its own, heard through the loopback mix.
class SoundManagerTest : public AudioFixture {
public:
    SoundManager& Manager(const std::vector<std::shared_ptr<AudioClip>>& music = {},
                          SoundManager::PlayMode mode = SoundManager::PlayMode::Order) {
        Object* node = scene().CreateObject("Sound");
        node->AddComponent<AudioSource>();
        auto* sound = node->AddComponent<SoundManager>();
        sound->backgroundMusic = music;
        sound->playMode = mode;
        sound->musicVolume = 1;
        return *sound;
    }
    // The playlist index of every track started over seconds (a loop coming round counts as a
    // start), the one playing at first included.
    std::vector<int> TracksPlayed(SoundManager& sound, double seconds) {
        std::vector<int> order{sound.lastIndex};
        bool wasPlaying = true;
        float last = sound.bgmAudio->time();
        for (int i = 0; i < int(seconds / kFrame); ++i) {
            engine.Step();
            const bool playing = sound.bgmAudio->isPlaying();
            if (playing && (!wasPlaying || sound.bgmAudio->time() < last)) order.push_back(sound.lastIndex);
            wasPlaying = playing;
            last = sound.bgmAudio->time();
        }
        return order;
    }
    ~SoundManagerTest() override { VehicleCamera::raceCompleted = false; }
};

// Ordered playlists go round in order, a single track loops, and with two tracks drawn at random
// each one that ends hands over to the other.
TEST_F(SoundManagerTest, PlaylistsFollowTheirOrderLoopOneTrackAndAlternateTwoAtRandom) {
    struct Case {
        const char* name;
        int tracks;
        SoundManager::PlayMode mode;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"order", 3, SoundManager::PlayMode::Order, {0, 1, 2, 0, 1}},
        {"one track", 1, SoundManager::PlayMode::Random, {0, 0, 0, 0, 0}},
        {"random pair", 2, SoundManager::PlayMode::Random, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::shared_ptr<AudioClip>> music;
        for (int i = 0; i < c.tracks; ++i) music.push_back(Sine(300.0f + 100.0f * float(i), 0.5f));
        SoundManager& sound = Manager(music, c.mode);
        engine.Step();  // Start: the music starts at once
        ASSERT_TRUE(sound.bgmAudio);
        EXPECT_EQ(sound.bgmAudio->loop, c.tracks == 1);
        const std::vector<int> order = TracksPlayed(sound, 2.4);
        if (c.expected.empty()) {
            ASSERT_GE(order.size(), 4u);
            for (size_t i = 1; i < order.size(); ++i) EXPECT_NE(order[i], order[i - 1]) << i;
        } else {
            EXPECT_EQ(order, c.expected);
        }
        Object::Destroy(&sound.gameObject());
        Object::Destroy(&sound.bgmAudio->gameObject());
        engine.Step();
    }
}

TEST_F(SoundManagerTest, MusicPlaysAtItsVolumeAndGoesSilentButRunsOnOnceTheRaceIsOver) {
    SoundManager& sound = Manager({Sine(400, 0.5f, 0.5f)});
    sound.musicVolume = 0.25f;
    Run(0.1);
    const float quarter = Run(0.4).rms();
    sound.musicVolume = 1;
    Run(0.1);
    EXPECT_NEAR(Run(0.4).rms(), quarter * 4, quarter * 0.2f);
    VehicleCamera::raceCompleted = true;
    Run(0.1);
    EXPECT_LT(Run(0.4).rms(), 1e-4f);
    EXPECT_TRUE(sound.bgmAudio->isPlaying());
}

TEST_F(SoundManagerTest, AnEmptyPlaylistMakesNoMusicSource) {
    SoundManager& sound = Manager();
    sound.StartMusic();
    Run(0.2);
    EXPECT_FALSE(sound.bgmAudio);
    EXPECT_EQ(scene().Find("Background Music"), nullptr);
}

// Every effect of the name plays (case matters); a positional request leaves the cue source
// positional until a 2D one or a cue sets it back.
TEST_F(SoundManagerTest, NamedEffectsPlayEveryMatchAndKeepTheirSpatialBlend) {
    SoundManager& sound = Manager();
    sound.additionalGameSounds = {{"Win", Sine(500, 0.5f, 0.2f)}, {"Button", Sine(900, 0.5f, 0.2f)},
                                  {"Win", Sine(500, 0.5f, 0.2f)}, {"Missing", nullptr}};
    engine.Step();
    sound.PlaySound("win", true);
    sound.PlaySound("Missing", true);
    EXPECT_LT(Run(0.2).rms(), 1e-4f);
    sound.PlaySound("Button", true);
    const float one = Run(0.3).rms();
    Run(0.3);
    sound.PlaySound("Win", true);
    const Mix both = Run(0.3);
    EXPECT_NEAR(both.frequency(), 500, 10);
    EXPECT_NEAR(both.rms(), 2 * one, 0.1f * one);  // the two copies add up

    sound.PlaySound("Button", false);
    EXPECT_EQ(sound.audioSource->spatialBlend, 1);
    sound.PlaySound("Button", false);
    EXPECT_EQ(sound.audioSource->spatialBlend, 1);
    sound.PlayDefaultSound(nullptr);  // no clip: nothing plays, the source is 2D again
    EXPECT_EQ(sound.audioSource->spatialBlend, 0);
    sound.PlaySound("Button", false);
    sound.PlaySound("Button", true);
    EXPECT_EQ(sound.audioSource->spatialBlend, 0);
}

TEST_F(SoundManagerTest, AOneShotAtAPointIsHeardThereAndItsObjectGoesWithTheClip) {
    SoundManager& sound = Manager();
    engine.Step();
    sound.PlayClip(Sine(600, 0.5f, 0.4f), {8, 0, 0}, 0.5f, 2);
    Object* shot = scene().Find("One shot audio");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->transform().position(), Vector3(8, 0, 0));
    const Mix heard = Run(0.3);
    EXPECT_GT(heard.Rms(heard.right), 2 * heard.Rms(heard.left));  // to the listener's right
    EXPECT_GT(heard.Rms(heard.right), 0.01f);
    Run(0.3);
    EXPECT_EQ(scene().Find("One shot audio"), nullptr);
    sound.PlayClip(nullptr, {}, 1, 1);
    EXPECT_EQ(scene().Find("One shot audio"), nullptr);
}

TEST_F(SoundManagerTest, TheListenerTakesTheStoredMasterVolumeOrFull) {
    AudioListener::SetVolume(0.1f);
    Manager();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);  // no "MasterVolume" stored
    Prefs::SetFloat(ProfileKeys::MasterVolume, 0.35f);
    SoundManager& sound = Manager();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.35f);
    AudioListener::SetVolume(0);  // a pause
    sound.SetVolume();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.35f);
}
