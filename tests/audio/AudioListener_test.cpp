/*
 * Checks what the listener does to the whole mix: its volume, its pause, and the place and facing
 * from which sources are heard. Sources are started through the fixture, and the loudness of the
 * frames that Run returns is compared before and after a change.
 */
#include "platform/audio/AudioListener.h"

#include "platform/core/Object.h"
#include "platform/core/Quaternion.h"
#include "tests/audio/AudioFixture.h"

using AudioListenerTest = AudioFixture;

TEST_F(AudioListenerTest, MasterVolumeScalesTheWholeMix) {
    Source(Sine(500, 1));
    // A positional source joins the flat one, so the volume is shown to scale both kinds.
    Source(Sine(700, 1), {3, 0, 3}, 1);
    const float full = Run(0.5).rms();
    for (float volume : {0.5f, 0.25f, 0.0f}) {
        AudioListener::SetVolume(volume);
        // This short mix is thrown away, so the change itself stays out of the measurement.
        Run(0.05);
        EXPECT_NEAR(Run(0.5).rms(), full * volume, 0.02f * full) << volume;
    }
}

TEST_F(AudioListenerTest, PausingSilencesEverySourceAndResumingGoesOn) {
    AudioSource* clip = Source(Sine(500, 1), {}, 0, false);
    AudioSource* shot = Source(nullptr);
    Run(0.25);
    shot->PlayOneShot(Sine(700, 0.5f));
    Run(0.25);
    AudioListener::SetPause(true);
    EXPECT_TRUE(Run(1).silentAfterFade());
    // The clip had played 0.25 s twice before the pause; the paused second adds nothing. Both
    // sources still count as playing, unlike one paused on its own.
    EXPECT_NEAR(clip->time(), 0.5f, 0.02f);
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_TRUE(shot->isPlaying());
    AudioListener::SetPause(false);
    EXPECT_GT(Run(0.2).rms(), 0.1f);
    Run(0.1);
    EXPECT_FALSE(shot->isPlaying());  // its half second is over: 0.25 s before, 0.25 s after
    EXPECT_TRUE(clip->isPlaying());
    // The clip has now had 0.5 + 0.2 + 0.1 + 0.25 = 1.05 s, just over its one second.
    Run(0.25);
    EXPECT_FALSE(clip->isPlaying());
}

TEST_F(AudioListenerTest, SourcesAreHeardFromTheEnabledListenersPlaceAndFacing) {
    AudioSource* s = Source(Sine(400, 1), {0, 0, 20}, 1);
    s->minDistance = 2;
    const float far = Run(0.3).rms();
    Object* camera = scene().CreateObject("Camera");
    camera->AddComponent<AudioListener>();
    camera->transform().SetPosition({0, 0, 18});
    Run(0.05);
    // At 2 m the source is at its minDistance and has full gain, against 2 / 20 = 0.1 from the
    // origin. The test asks for half of that tenfold rise.
    EXPECT_GT(Run(0.3).rms(), 5 * far);
    // Turned to face +x, the source (ahead in the world) is on the listener's left.
    camera->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    camera->transform().SetPosition({0, 0, 20 - 1.5f});
    Run(0.05);
    const Mix turned = Run(0.3);
    EXPECT_GT(Mix::Rms(turned.left), 2 * Mix::Rms(turned.right));
}
