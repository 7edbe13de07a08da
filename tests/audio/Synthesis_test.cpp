/*
 * Tests the building blocks of the synthesised sounds on their own, without an engine or a device:
 * oscillator, envelope, limiter and note sequencer. The first two are stepped sample by sample,
 * while the limiter works on a whole buffer in place. The sequencer test goes the whole way, from
 * a written melody through a patch instrument to a rendered stereo clip, and checks by time window
 * where sound and silence fall.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/Envelope.h"
#include "platform/audio/Limiter.h"
#include "platform/audio/NoteSequencer.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/PatchInstrument.h"

TEST(Oscillator, EveryWaveformRunsAtItsFrequencyWithinFullScale) {
    for (Waveform w : {Waveform::Sine, Waveform::Saw, Waveform::Square, Waveform::Triangle}) {
        Oscillator osc(w, 48000, 1000);
        int rising = 0;
        float previous = osc.Next(), peak = std::fabs(previous);
        for (int i = 1; i < 48000; ++i) {
            const float v = osc.Next();
            // Counts upward zero crossings, one per period. One second at 1000 Hz gives 1000 of
            // them, give or take one for where the wave starts and ends.
            rising += previous < 0 && v >= 0;
            peak = std::max(peak, std::fabs(v));
            previous = v;
        }
        EXPECT_NEAR(rising, 1000, 1) << int(w);
        EXPECT_GT(peak, 0.9f) << int(w);
        EXPECT_LT(peak, 1.15f) << int(w);  // the band-limited edges overshoot a little at most
    }
}

TEST(Envelope, RisesDecaysToTheSustainHoldsAndReleasesToSilence) {
    // At 1000 steps a second these times mean 10 steps up, 20 down to the level of 0.5, and 50 for
    // the release.
    Envelope env({0.01f, 0.02f, 0.5f, 0.05f}, 1000);
    env.NoteOn();
    float top = 0;
    for (int i = 0; i < 12; ++i) top = std::max(top, env.Next());
    EXPECT_FLOAT_EQ(top, 1);
    for (int i = 0; i < 100; ++i) env.Next();
    EXPECT_FLOAT_EQ(env.level(), 0.5f);
    env.NoteOff();
    // The cap of 1000 keeps the test from hanging if the envelope never reports that it is done.
    int frames = 0;
    while (!env.done() && frames < 1000) env.Next(), ++frames;
    EXPECT_NEAR(frames, 50, 2);
}

TEST(Limiter, KeepsEveryPeakUnderTheCeilingAndLeavesQuietSoundAlone) {
    std::vector<float> loud(20000), quiet(20000);
    for (size_t i = 0; i < loud.size(); ++i) {
        // The sine alone is more than three times over the ceiling, and the single-sample spikes
        // leave no time to react after the fact.
        loud[i] = 3 * std::sin(0.05f * float(i)) + (i % 5000 == 0 ? 8.0f : 0.0f);  // with spikes
        quiet[i] = 0.4f * std::sin(0.05f * float(i));
    }
    std::vector<float> limitedQuiet = quiet;
    Limiter::ApplyTo(loud, 48000, 1, 0.89f);
    Limiter::ApplyTo(limitedQuiet, 48000, 1, 0.89f);
    for (float v : loud) ASSERT_LE(std::fabs(v), 0.89f);
    // Guards against passing by simply turning everything down too far.
    EXPECT_GT(*std::max_element(loud.begin(), loud.end()), 0.6f);
    for (size_t i = 0; i < quiet.size(); ++i) ASSERT_NEAR(limitedQuiet[i], quiet[i], 1e-6f);
}

TEST(NoteSequencer, ReadsNoteNamesAndHoldsNotesWrittenWithDashes) {
    struct Case {
        const char* name;
        int number;
    };
    // Numbers count semitones from C-1, twelve to an octave: C4 is 12 * 5 = 60, A4 lies nine above
    // at 69, and Bb3 is 48 + 10 = 58. Text that isn't a note gives -1.
    for (const Case& c : {Case{"A4", 69}, Case{"C4", 60}, Case{"C#4", 61}, Case{"Bb3", 58}, Case{"C-1", 0},
                          Case{"G9", 127}, Case{"H4", -1}, Case{"A", -1}, Case{"-", -1}, Case{"Ax", -1}})
        EXPECT_EQ(NoteSequencer::NoteNumber(c.name), c.number) << c.name;
    EXPECT_FLOAT_EQ(NoteSequencer::Frequency(69), 440);
    EXPECT_NEAR(NoteSequencer::Frequency(81), 880, 1e-3);

    NoteSequencer s(120);  // half a second a beat
    PatchInstrument::Patch p;
    p.wave = Waveform::Sine;
    p.amp = {0.001f, 0.001f, 1, 0.01f};
    const int part = s.AddPart(std::make_shared<PatchInstrument>(p));
    // Each mark takes one beat: A4 sounds in beats 0 to 2, beat 3 rests and A5 fills beat 4, so
    // the length is 5. The bar line takes no time.
    s.Melody(part, 0, 1, "A4 - - . A5 | . .");
    EXPECT_DOUBLE_EQ(s.lengthBeats(), 5);  // the last rests add nothing
    s.SetLength(8);
    const auto clip = s.Render("Test", 8000, true);
    // Eight beats of half a second at 8000 frames a second.
    ASSERT_EQ(clip->frames(), 32000u);
    // Mean absolute level of the left channel between two times in seconds; the clip is
    // interleaved stereo, hence the 2 * i.
    auto level = [&](double from, double to) {
        double sum = 0;
        for (std::size_t i = std::size_t(from * 8000); i < std::size_t(to * 8000); ++i)
            sum += std::fabs(clip->samples[2 * i]);
        return sum / ((to - from) * 8000);
    };
    EXPECT_GT(level(0.1, 1.4), 0.05);  // A4 held for three beats
    EXPECT_LT(level(1.55, 1.95), 1e-3);  // the rest
    EXPECT_GT(level(2.05, 2.45), 0.05);  // A5
    EXPECT_LT(level(2.6, 4.0), 1e-3);
}
