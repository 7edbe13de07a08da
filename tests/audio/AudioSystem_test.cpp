/*
 * Drives the engine's sound output from start to end: without a device, headless, recording to a
 * file and mixing many loud sources. The engine tests build an Engine on a backend, call
 * StartAudio with no path or a recording path, load a scene and run frames before looking at the
 * result. Recordings are read back as raw bytes, so the WAV header is checked field by field
 * without the engine's own reader. The last test uses AudioFixture instead and inspects the mix as
 * float samples.
 */
#include "platform/audio/AudioSystem.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/Object.h"
#include "tests/audio/AudioFixture.h"
#include "tests/support/LogCapture.h"

namespace {
// Each byte passes through uint8_t because char may be signed, and a byte from 0x80 up would
// otherwise smear ones over the higher bytes. The bytes 80 BB 00 00 give 0xBB80, which is 48000.
// The caller must make sure that at + 3 lies inside the buffer.
std::uint32_t Le32(const std::vector<char>& b, size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}
std::uint16_t Le16(const std::vector<char>& b, size_t at) {
    return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}
// A desktop run: not headless, so the engine asks for the sound device.
class DesktopBackend : public HeadlessBackend {
public:
    bool headless() const override { return false; }
};

std::vector<char> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The stream buffer iterators copy raw bytes and skip no whitespace. A file that can't be
    // opened gives an empty vector, which the size check in the recording test catches before a
    // header field is read.
    return {std::istreambuf_iterator<char>(in), {}};
}
}  // namespace

TEST(AudioSystem, WithoutASoundDeviceTheGameRunsSilentWarnsOnceAndSoundsStillEnd) {
    // The test runs with OpenAL's device list empty (see CMakeLists.txt).
    LogCapture log;
    Engine engine(std::make_unique<DesktopBackend>(), KeyValueStore::InMemory());
    std::string error;
    ASSERT_TRUE(engine.StartAudio(std::nullopt, error));
    EXPECT_FALSE(engine.audio().hasDevice());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.lines()[0].text, "No sound: no sound device could be opened; the game runs silent.");

    engine.runtime().scenes().Register("S", [](Scene&) {});
    engine.runtime().scenes().LoadSceneNow("S");
    auto* sound = engine.runtime().scenes().activeScene().CreateObject("Crash")->AddComponent<AudioSource>();
    sound->PlayOneShot(AudioFixture::Sine(300, 0.5f));
    sound->clip = AudioFixture::Sine(300, 0.25f);
    sound->Play();
    // At sixty frames a second this is 0.2 s, inside both sounds. Frame 24 is 0.4 s, past the 0.25
    // s clip but not the 0.5 s one-shot, and frame 32 is about 0.53 s, past both.
    engine.Run(12);  // Run counts frames from the engine's start
    EXPECT_TRUE(sound->isPlaying());
    engine.Run(24);  // the clip has ended, the one-shot not yet
    EXPECT_TRUE(sound->isPlaying());
    // The position belongs to the clip alone, so it is back at zero while the one-shot still keeps
    // isPlaying true.
    EXPECT_NEAR(sound->time(), 0, 1e-6);
    engine.Run(32);
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(AudioSystem, AHeadlessRunWithoutARecordingOpensNoDeviceAndSaysNothing) {
    LogCapture log;
    Engine engine(std::make_unique<HeadlessBackend>(), KeyValueStore::InMemory());
    std::string error;
    ASSERT_TRUE(engine.StartAudio(std::nullopt, error));
    EXPECT_FALSE(engine.audio().hasDevice());
    EXPECT_TRUE(log.lines().empty());
}

// A run recorded with --audio-out: a valid 16-bit stereo 48 kHz file with exactly the run's
// simulated seconds of samples, the fractions of frames carried over.
TEST(AudioSystem, ARecordingHoldsTheRunsSimulatedSecondsInAValidWavFile) {
    struct Case {
        double frameDelta;
        int frames;
        std::uint32_t expectedFrames;
    };
    // Expected counts are the simulated seconds times 48000, rounded down. Ten frames of 1/7 s
    // make 68571.4 samples, so 68571; dropping the fraction in each frame (6857.14 to 6857) would
    // end one short at 68570.
    const Case cases[] = {{1.0 / 60, 120, 96000}, {1.0 / 7, 10, 68571}, {0.001, 3, 144}};
    const auto path = std::filesystem::path(::testing::TempDir()) / "recording.wav";
    for (const Case& c : cases) {
        {
            // The engine lives in an inner block so that it is destroyed before the file is read
            // and its sizes are compared.
            Engine engine(std::make_unique<HeadlessBackend>(c.frameDelta), KeyValueStore::InMemory());
            std::string error;
            ASSERT_TRUE(engine.StartAudio(path, error)) << error;
            engine.runtime().scenes().Register("S", [](Scene& s) {
                auto* sound = s.CreateObject("Tone")->AddComponent<AudioSource>();
                sound->clip = AudioFixture::Sine(440, 0.5f);
                sound->loop = true;
                sound->playOnAwake = true;
            });
            engine.runtime().scenes().LoadSceneNow("S");
            engine.Run(static_cast<std::uint64_t>(c.frames));
            EXPECT_EQ(engine.audio().framesRendered(), c.expectedFrames);
        }
        const std::vector<char> file = ReadFile(path);
        ASSERT_GE(file.size(), 44u);
        EXPECT_EQ(std::string(file.data(), 4), "RIFF");
        // The RIFF size leaves out the first eight bytes, the tag and the size field itself.
        EXPECT_EQ(Le32(file, 4), file.size() - 8);
        EXPECT_EQ(std::string(file.data() + 8, 8), "WAVEfmt ");
        EXPECT_EQ(Le32(file, 16), 16u);
        EXPECT_EQ(Le16(file, 20), 1);       // PCM
        EXPECT_EQ(Le16(file, 22), 2);       // stereo
        EXPECT_EQ(Le32(file, 24), 48000u);  // samples per second
        // Two channels of two bytes make four bytes a frame, hence the factor 4 here and in the
        // data size.
        EXPECT_EQ(Le32(file, 28), 48000u * 4);
        EXPECT_EQ(Le16(file, 32), 4);
        EXPECT_EQ(Le16(file, 34), 16);
        EXPECT_EQ(std::string(file.data() + 36, 4), "data");
        EXPECT_EQ(Le32(file, 40), c.expectedFrames * 4);
        EXPECT_EQ(file.size(), 44 + c.expectedFrames * 4);
        // The tone is in it.
        int loud = 0;
        // Steps over the 16-bit samples of both channels and counts the loud ones. Even the
        // shortest case can pass: its 144 frames hold more than one 440 Hz period of about 109
        // frames.
        for (size_t i = 44; i + 1 < file.size(); i += 2) loud += std::abs(std::int16_t(Le16(file, i))) > 3000;
        EXPECT_GT(loud, 0);
    }
}

TEST(AudioSystem, ARecordingThatCannotBeCreatedIsRefusedWithTheReason) {
    Engine engine(std::make_unique<HeadlessBackend>(), KeyValueStore::InMemory());
    std::string error;
    EXPECT_FALSE(engine.StartAudio("/nonexistent-folder/out.wav", error));
    EXPECT_NE(error.find("/nonexistent-folder/out.wav"), std::string::npos) << error;
}

using AudioMixTest = AudioFixture;

TEST_F(AudioMixTest, ManyLoudSourcesAtFullVolumeDoNotClipTheMix) {
    for (int i = 0; i < 40; ++i) {
        // Seven pitches from 110 to 770 Hz are shared by forty sources, so several play the same
        // tone and their sum goes far beyond full scale unless the mix is held down.
        AudioSource* s = Source(Sine(110.0f * float(1 + i % 7), 1, 1.0f));
        s->volume = 1;
    }
    const Mix mix = Run(1);
    int clipped = 0;
    float peak = 0;
    for (const auto* channel : {&mix.left, &mix.right})
        for (float v : *channel) {
            // The bound is the highest positive 16-bit sample as a float, so a value resting at
            // full scale counts as clipped too.
            clipped += std::fabs(v) >= 32767.0f / 32768.0f;
            peak = std::max(peak, std::fabs(v));
        }
    EXPECT_EQ(clipped, 0);
    EXPECT_GT(peak, 0.5f);  // still loud
}
