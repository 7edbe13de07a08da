/*
 * Plays short tones through the vehicles' sound managers and listens to the mix that
 * AudioFixture's Run returns. Pooled one-shots, the pausable loop, the clip catalogue, the
 * background music and the source container are covered in turn. The catalogue passes its requests
 * on to the pool and the music manager, so its test looks for the effects there. Tones of known
 * pitch let a test tell which clip is heard, and clip lengths are chosen against the run times so
 * that sources are busy or idle when needed.
 */
#include <string>

#include "race/Korvani_RaceManager.h"
#include "tests/audio/AudioFixture.h"
#include "vehicles/AudioClipManager.h"
#include "vehicles/BGSoundManager.h"
#include "vehicles/KitSoundManager.h"
#include "vehicles/LoopSoundManager.h"
#include "vehicles/PlaySound.h"
#include "vehicles/Sound_Manager.h"

using SoundKit = AudioFixture;

// Busy sources are never taken: overlapping requests grow the pool, an idle source is reused.
TEST_F(SoundKit, TheOneShotPoolGrowsForOverlapsAndReusesIdleSources) {
    Kit::SoundManager& pool = Kit::SoundManager::Instance();
    EXPECT_EQ(pool.gameObject().name(), "SoundManager");
    pool.PlayAudioClip(Sine(500, 0.3f), 1);
    // No time passes between the two requests, so the first source is still busy and a second one
    // has to be made.
    pool.PlayAudioClip(Sine(700, 0.3f), 1);
    ASSERT_EQ(pool.AudioSources.size(), 2u);
    EXPECT_EQ(pool.AudioSources[0]->gameObject().name(), "AudioSource1");
    EXPECT_EQ(pool.AudioSources[1]->gameObject().name(), "AudioSource2");
    EXPECT_GT(Run(0.2).rms(), 0.05f);
    // Now 0.4 s have passed, beyond the 0.3 s clips, so both sources are idle for the next
    // request.
    Run(0.2);
    EXPECT_FALSE(pool.AudioSources[0]->isPlayingClip);
    pool.PlayAudioClip(Sine(600, 0.3f), 0.4f);
    EXPECT_EQ(pool.AudioSources.size(), 2u);
    EXPECT_TRUE(pool.AudioSources[0]->isPlayingClip);
    // The reused source takes the volume of the new request, not the one left from its last clip.
    EXPECT_FLOAT_EQ(pool.AudioSources[0]->source()->volume, 0.4f);
    pool.PlayAudioClip(nullptr, 1);  // nothing to play: no source taken
    EXPECT_EQ(pool.AudioSources.size(), 2u);
    EXPECT_FALSE(pool.AudioSources[1]->isPlayingClip);
}

// The volume broadcast reaches the sources there are; a later one starts at full volume and
// every clip sets its own. Mute is kept and given to new sources too.
TEST_F(SoundKit, VolumeAndMuteBroadcastsReachThePooledSources) {
    Kit::SoundManager& pool = Kit::SoundManager::Instance();
    pool.CreateAudioSource();
    pool.CreateAudioSource();
    // The broadcast takes a percentage while a source's volume runs from 0 to 1, so 50 arrives as
    // 0.5.
    pool.SetVolume(50);
    for (const Ref<PlaySound>& p : pool.AudioSources) EXPECT_FLOAT_EQ(p->source()->volume, 0.5f);
    PlaySound* later = pool.CreateAudioSource();
    EXPECT_FLOAT_EQ(later->source()->volume, 1.0f);
    pool.SetMute(true);
    for (const Ref<PlaySound>& p : pool.AudioSources) EXPECT_TRUE(p->source()->mute);
    EXPECT_TRUE(pool.CreateAudioSource()->source()->mute);
    EXPECT_TRUE(pool.IsMute());
}

TEST_F(SoundKit, APausedLoopResumesItsOwnClipWhateverIsAskedFor) {
    LoopSoundManager& loop = LoopSoundManager::Instance();
    loop.Playclip(Sine(500, 0.2f));
    // The clip lasts 0.2 s, so a steady 500 Hz over 0.5 s is only possible if it repeats.
    EXPECT_NEAR(Run(0.5).frequency(), 500, 10);  // looping
    loop.Pause();
    EXPECT_TRUE(loop.isPauseCalled);
    EXPECT_TRUE(Run(0.2).silentAfterFade());
    // After a pause this call only resumes: the 900 Hz clip is ignored and the held 500 Hz one is
    // heard again.
    loop.Playclip(Sine(900, 0.2f));
    EXPECT_FALSE(loop.isPauseCalled);
    EXPECT_NEAR(Run(0.3).frequency(), 500, 10);
    loop.Stop();
    // Stop lets go of the held clip, so unlike after a pause there is nothing to resume.
    loop.Playclip(nullptr);  // nothing held: stays stopped
    EXPECT_TRUE(Run(0.2).silentAfterFade());
}

// Each catalogue entry goes where its number says, at its own volume; gaps play nothing.
TEST_F(SoundKit, TheCatalogueRoutesMusicAndOneShotsAtTheirVolumes) {
    auto* catalogue = scene().CreateObject("Clips")->AddComponent<AudioClipManager>();
    // Two seconds each, and no time runs during the cases below, so no pooled source becomes idle
    // and each request must add one.
    for (int i = 0; i < 7; ++i) catalogue->Sounds.push_back(Sine(300.0f + 50.0f * float(i), 2));
    catalogue->Sounds[2] = nullptr;
    ASSERT_EQ(AudioClipManager::Instance(), catalogue);
    struct Case {
        const char* name;
        std::function<void()> play;
        float volume;
    };
    const Case cases[] = {
        {"LoadingOut", [&] { catalogue->Play(MenuSounds::LoadingOut); }, 0.6f},
        {"LevelComplete", [&] { catalogue->Play(InGameSounds::LevelComplete); }, 0.8f},
        {"Button", [&] { catalogue->Play(MenuSounds::Button); }, 1.0f},
        {"index 6", [&] { catalogue->Play(6); }, 1.0f},
    };
    Kit::SoundManager& pool = Kit::SoundManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = pool.AudioSources.size();
        c.play();
        ASSERT_EQ(pool.AudioSources.size(), before + 1);  // the others are still busy
        // The newest source sits at the back of the pool and is the one this request just created.
        EXPECT_FLOAT_EQ(pool.AudioSources.back()->source()->volume, c.volume);
    }
    catalogue->Play(InGameSounds::Shoot);  // entry 2 is missing
    catalogue->Play(MenuSounds::VSSound);  // past the end
    // One source for each of the four cases; neither the empty entry nor the index past the seven
    // clips took one.
    EXPECT_EQ(pool.AudioSources.size(), 4u);

    catalogue->Play(MenuSounds::BG);
    BGSoundManager& music = BGSoundManager::Instance();
    EXPECT_EQ(music.gameObject().GetComponent<AudioSource>()->clip, catalogue->Sounds[0]);
    EXPECT_FLOAT_EQ(music.gameObject().GetComponent<AudioSource>()->volume, 0.75f);
    // The volume change runs as a coroutine over simulated time, so frames must pass before the
    // music has gone from 0.75 to 1.
    catalogue->StartCoroutine(catalogue->BGvolumeChanger(0.5f));
    Run(0.6);
    EXPECT_FLOAT_EQ(music.gameObject().GetComponent<AudioSource>()->volume, 1.0f);
}

TEST_F(SoundKit, MenuMusicRunsUntilARaceSceneOpens) {
    BGSoundManager& music = BGSoundManager::Instance();
    music.PlayAudioClip(Sine(440, 0.25f));
    EXPECT_NEAR(Run(0.6).frequency(), 440, 10);  // looping
    // The music manager isn't called here; it has to be listening to the race manager's hook by
    // itself.
    Korvani_RaceManager::hooks.raceSceneOpened.Emit();
    EXPECT_TRUE(Run(0.2).silentAfterFade());
}

TEST_F(SoundKit, TheSourceContainerStopsEveryChildSource) {
    Object* container = scene().CreateObject("Sounds");
    for (const char* name : {"Menu", "Button"}) {
        auto* s = scene().CreateObject(name, &container->transform())->AddComponent<AudioSource>();
        s->clip = Sine(500, 1);
        s->loop = true;
        s->Play();
    }
    // Added after the children on purpose: the list is already checked on the next line, with no
    // frame in between, so the sources must exist by then.
    auto* sounds = container->AddComponent<Sound_Manager>();
    ASSERT_EQ(sounds->mlist_Sounds.size(), 2u);
    EXPECT_GT(Run(0.2).rms(), 0.05f);
    sounds->Stop_AllSounds();
    EXPECT_TRUE(Run(0.2).silentAfterFade());
}
