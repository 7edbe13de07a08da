/*
 * Plays generated sine waves through sources and judges them by the mix that comes out: loudness
 * for volume and distance, left against right for direction, frequency for pitch and motion. Each
 * Run steps the engine and returns only its own frames, so the lengths of successive calls add up
 * to a timeline that decides when a clip should have ended. Voice counts from the audio system
 * show whether finished, disabled or destroyed sources give back what they held.
 */
#include "platform/audio/AudioSource.h"

#include "platform/core/Object.h"
#include "tests/audio/AudioFixture.h"

using AudioSourceTest = AudioFixture;

TEST_F(AudioSourceTest, APositionalSourceIsLouderNearTheListenerAndA2DSourceIsNot) {
    struct Case {
        float distance, spatialBlend;
        AudioRolloffMode rolloff;
        float expectedGain;  // relative to the source heard at the listener
    };
    // Logarithmic gain is minDistance / distance, so 1 / 20 = 0.05 at 20 m. A blend of 0.5
    // averages that with the flat gain: (1 + 0.05) / 2 = 0.525. Linear gain at 30 m is (59 - 30) /
    // (59 - 1) = 0.5.
    const Case cases[] = {
        {2, 1, AudioRolloffMode::Logarithmic, 0.5f},       // minDistance 1 / 2
        {20, 1, AudioRolloffMode::Logarithmic, 0.05f},
        {20, 0, AudioRolloffMode::Logarithmic, 1},         // 2D: no fading
        {20, 0.5f, AudioRolloffMode::Logarithmic, 0.525f}, // half way between
        {30, 1, AudioRolloffMode::Linear, 0.5f},           // half way from 1 to maxDistance 59
        {80, 1, AudioRolloffMode::Linear, 0},              // beyond maxDistance
    };
    // A flat source gives the full loudness. It is stopped before the cases, and each case stops
    // its own source, so one source sounds at a time and the ratios stay comparable.
    AudioSource* reference = Source(Sine(500, 1));
    const float full = Run(0.5).rms();
    reference->Stop();
    ASSERT_GT(full, 0.1f);
    for (const Case& c : cases) {
        AudioSource* s = Source(Sine(500, 1), {0, 0, c.distance}, c.spatialBlend);
        // Source has already called Play, so these settings reach a source that is running.
        s->rolloffMode = c.rolloff;
        s->maxDistance = 59;
        Run(0.1);  // settle
        const float heard = Run(0.5).rms();
        EXPECT_NEAR(heard / full, c.expectedGain, 0.03f) << "at " << c.distance << " m, blend " << c.spatialBlend;
        s->Stop();
    }
}

TEST_F(AudioSourceTest, ASourceToTheRightIsHeardOnTheRightAndFollowsItsObject) {
    AudioSource* s = Source(Sine(400, 1), {5, 0, 0}, 1);
    // Both places are 5 m away, inside minDistance, so distance takes nothing off and the two
    // sides differ by direction alone.
    s->minDistance = 10;
    Mix mix = Run(0.3);
    EXPECT_GT(Mix::Rms(mix.right), 2 * Mix::Rms(mix.left));
    // Only the object moves; the source itself is not told.
    s->transform().SetPosition({-5, 0, 0});
    mix = Run(0.3);
    EXPECT_GT(Mix::Rms(mix.left), 2 * Mix::Rms(mix.right));
}

TEST_F(AudioSourceTest, PitchTwoDoublesTheFrequencyOfASine) {
    AudioSource* s = Source(Sine(441, 1));
    EXPECT_NEAR(Run(0.5).frequency(), 441, 3);
    s->pitch = 2;
    Run(0.05);
    EXPECT_NEAR(Run(0.5).frequency(), 882, 6);
}

TEST_F(AudioSourceTest, APassingCarSoundsHigherComingThanGoing) {
    // 40 m/s past the listener at 10 m to the side: f × 343 / (343 ∓ v·cos).
    AudioSource* s = Source(Sine(600, 1), {10, 0, -200}, 1);
    // The car stays within about 200 m, so a minDistance of 300 keeps the gain full along the
    // whole path and leaves pitch as the thing that changes.
    s->minDistance = 300;
    // Moves the car 40 / 60 m before each frame. Run clears the samples every time, so the pieces
    // are joined here; the right channel is left out because frequency reads the left one only.
    auto drive = [&](double seconds) {
        Mix all;
        for (int i = 0; i < int(seconds * 60); ++i) {
            s->transform().SetPosition(s->transform().position() + Vector3{0, 0, 40.0f / 60});
            Mix m = Run(kFrame);
            all.left.insert(all.left.end(), m.left.begin(), m.left.end());
        }
        return all;
    };
    // The first second, from 200 m to 160 m before the listener, is not measured. The seven
    // seconds later on carry the car from 120 m before to 160 m past.
    drive(1);
    const float coming = drive(1).frequency();  // from 160 m to 120 m before the listener
    drive(7);
    const float going = drive(1).frequency();   // from 160 m to 200 m past it
    // About 679 Hz coming and 537 Hz going; 0.997 is the cosine at 140 m, the middle of the first
    // stretch: 140 / sqrt(140² + 10²).
    EXPECT_NEAR(coming, 600 * 343 / (343 - 40 * 0.997f), 8);
    EXPECT_NEAR(going, 600 * 343 / (343 + 40 * 0.997f), 8);
}

TEST_F(AudioSourceTest, AOneShotEndsWithItsClipAndGivesItsVoiceBack) {
    AudioSource* s = Source(nullptr);
    s->PlayOneShot(Sine(500, 0.3f), 0.5f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_GT(Run(0.2).rms(), 0.05f);
    EXPECT_TRUE(s->isPlaying());
    // The source was started without a clip, so the single voice belongs to the one-shot.
    EXPECT_EQ(engine.audio().voicesInUse(), 1);
    // 0.2 + 0.15 s is past the clip's 0.3 s.
    Run(0.15);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Run(0.2).silentAfterFade());
    EXPECT_EQ(engine.audio().voicesInUse(), 0);
    EXPECT_EQ(engine.audio().sourcesPlaying(), 0);
}

TEST_F(AudioSourceTest, OneShotsOverlapTheClipAndEachOtherAtTheirVolumeScale) {
    AudioSource* s = Source(Sine(300, 1));
    const float alone = Run(0.3).rms();
    // They are in phase because 0.3 s at 300 Hz is 90 whole cycles. Changing either number would
    // break the doubling.
    s->PlayOneShot(Sine(300, 2), 1);  // in phase with the clip: twice the loudness
    EXPECT_NEAR(Run(0.3).rms() / alone, 2, 0.15f);
    s->loop = false;
    // The clip ends at 1 s once it no longer loops. The one-shot began at 0.3 s and lasts 2 s, so
    // it still sounds at 1.6 s.
    Run(1);
    EXPECT_TRUE(s->isPlaying());  // the one-shot outlasts the clip
    // Stop ends the one-shots along with the clip.
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Run(0.1).silentAfterFade());
}

TEST_F(AudioSourceTest, PauseHoldsTheClipAndUnPauseGoesOnWhereItStopped) {
    AudioSource* s = Source(Sine(500, 1), {}, 0, false);
    Run(0.5);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Run(1).silentAfterFade());
    EXPECT_NEAR(s->time(), 0.5f, 0.02f);
    s->UnPause();
    EXPECT_GT(Run(0.4).rms(), 0.1f);
    Run(0.2);  // half a second after resuming, the second half of the clip has played out
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAPlayingClipAndResumesAPausedOne) {
    AudioSource* s = Source(Sine(500, 2));
    Run(0.5);
    // Play on a running clip goes back to its start; after Pause, the same call further down
    // carries on from 0.5 s.
    s->Play();
    EXPECT_LT(s->time(), 0.01f);
    Run(0.5);
    s->Pause();
    Run(0.2);
    s->Play();
    EXPECT_NEAR(s->time(), 0.5f, 0.02f);
}

TEST_F(AudioSourceTest, MuteSilencesButKeepsTime) {
    AudioSource* s = Source(Sine(500, 1), {}, 0, false);
    s->mute = true;
    EXPECT_TRUE(Run(0.5).silentAfterFade());
    EXPECT_NEAR(s->time(), 0.5f, 0.02f);
    s->mute = false;
    // The muted half second counted as played, so this stretch runs from 0.5 s to 0.8 s, still
    // inside the clip.
    EXPECT_GT(Run(0.3).rms(), 0.1f);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingASourceStopsItAndFreesItsVoice) {
    AudioSource* disabled = Source(Sine(500, 1));
    AudioSource* destroyed = Source(Sine(700, 1));
    Run(0.1);
    EXPECT_EQ(engine.audio().voicesInUse(), 2);
    disabled->SetEnabled(false);
    // Both clips loop, so neither could have ended by itself. The destroyed source's pointer must
    // not be used after the next Run.
    Object::Destroy(&destroyed->gameObject());
    Run(0.1);
    EXPECT_FALSE(disabled->isPlaying());
    EXPECT_EQ(engine.audio().voicesInUse(), 0);
    EXPECT_TRUE(Run(0.2).silentAfterFade());
}

TEST_F(AudioSourceTest, ACopyTakesTheSettingsAndStartsStoppedUnlessPlayOnAwake) {
    AudioSource* original = Source(Sine(500, 1));
    original->volume = 0.25f;
    original->pitch = 1.5f;
    original->spatialBlend = 1;
    Run(0.1);
    Object* copy = Object::Instantiate(original->gameObject());
    const AudioSource* quiet = copy->GetComponent<AudioSource>();
    EXPECT_EQ(quiet->volume, 0.25f);
    EXPECT_EQ(quiet->pitch, 1.5f);
    // The pointers are compared: both sources share one clip, and its samples are not duplicated.
    EXPECT_EQ(quiet->clip, original->clip);
    EXPECT_FALSE(quiet->isPlaying());
    original->playOnAwake = true;
    // Playing is expected straight from Instantiate, with no frame run in between.
    EXPECT_TRUE(Object::Instantiate(original->gameObject())->GetComponent<AudioSource>()->isPlaying());
}

TEST_F(AudioSourceTest, HundredsOfSourcesShareABoundedSetOfVoicesAndTheLoudestAreHeard) {
    std::vector<AudioSource*> far;
    for (int i = 0; i < 200; ++i) far.push_back(Source(Sine(300, 1), {0, 0, 400.0f + float(i)}, 1));
    Run(0.1);
    EXPECT_EQ(engine.audio().voicesInUse(), AudioSystem::kMaxVoices);
    // A source without a voice still counts as playing, so this number can exceed kMaxVoices.
    EXPECT_EQ(engine.audio().sourcesPlaying(), 200);
    Source(Sine(500, 1), {0, 0, 1}, 1);  // a voice is taken from the quietest
    Run(0.1);
    EXPECT_EQ(engine.audio().voicesInUse(), AudioSystem::kMaxVoices);
    // At 1 m the new source has full gain, the far ones 1 / 400 or less. Without a voice of its
    // own its 500 Hz would be missing and the 300 Hz of the others would be measured.
    EXPECT_NEAR(Run(0.5).frequency(), 500, 5);
}
