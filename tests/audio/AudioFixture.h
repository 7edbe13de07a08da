#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <span>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/app/HeadlessBackend.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Scene.h"
#include "platform/store/KeyValueStore.h"

// The stereo mix of a stretch of frames: left and right, -1..1.
struct Mix {
    std::vector<float> left, right;

    static float Rms(const std::vector<float>& x) {
        double sum = 0;
        for (float v : x) sum += double(v) * v;
        return x.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / double(x.size())));
    }
    float rms() const { return (Rms(left) + Rms(right)) / 2; }
    // OpenAL fades a stopped voice out over about a millisecond rather than cut it.
    bool silentAfterFade() const {
        const size_t fade = AudioSystem::kLoopbackRate / 200;
        for (size_t i = fade; i < left.size(); ++i)
            if (left[i] != 0 || right[i] != 0) return false;
        return true;
    }
    // Frequency of the left channel from its rising crossings (with a little hysteresis, so the
    // quiet start of a voice adds none).
    float frequency(int sampleRate = AudioSystem::kLoopbackRate) const {
        constexpr float kThreshold = 0.01f;
        int first = -1, last = -1, crossings = 0;
        bool low = false;
        for (size_t i = 0; i < left.size(); ++i) {
            if (left[i] < -kThreshold) low = true;
            if (low && left[i] > kThreshold) {
                low = false;
                if (first < 0) first = int(i);
                last = int(i);
                ++crossings;
            }
        }
        return crossings < 2 ? 0.0f : float(crossings - 1) * float(sampleRate) / float(last - first);
    }
};

// A headless engine whose audio is mixed on OpenAL's loopback device into memory, with an empty
// live scene; Run plays frames the way the game does and returns what was heard.
class AudioFixture : public ::testing::Test {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    AudioFixture() : engine(std::make_unique<HeadlessBackend>(kFrame), KeyValueStore::InMemory()) {
        AudioListener::SetVolume(1);
        AudioListener::SetPause(false);
        std::string error;
        auto audio = AudioSystem::ForLoopback(
            [this](std::span<const std::int16_t> s) { samples.insert(samples.end(), s.begin(), s.end()); }, error);
        EXPECT_TRUE(audio) << error;
        engine.UseAudio(std::move(audio));
        engine.runtime().scenes().Register("Audio", [](Scene&) {});
        engine.runtime().scenes().LoadSceneNow("Audio");
    }
    ~AudioFixture() override {
        AudioListener::SetVolume(1);
        AudioListener::SetPause(false);
    }

    Scene& scene() { return engine.runtime().scenes().activeScene(); }

    static std::shared_ptr<AudioClip> Sine(float hz, float seconds, float amplitude = 0.3f,
                                           int rate = AudioSystem::kLoopbackRate) {
        auto clip = std::make_shared<AudioClip>();
        clip->name = "Sine";
        clip->sampleRate = rate;
        clip->samples.resize(size_t(seconds * float(rate)));
        for (size_t i = 0; i < clip->samples.size(); ++i)
            clip->samples[i] = amplitude * std::sin(2 * std::numbers::pi_v<float> * hz * float(i) / float(rate));
        return clip;
    }

protected:
    // A source on a new object at position, playing clip (looping unless told).
    AudioSource* Source(std::shared_ptr<AudioClip> clip, Vector3 position = {}, float spatialBlend = 0, bool loop = true) {
        Object* o = scene().CreateObject("Sound");
        o->transform().SetPosition(position);
        auto* s = o->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        s->loop = loop;
        s->spatialBlend = spatialBlend;
        s->Play();
        return s;
    }

    // Runs frames for seconds and returns the mix of those frames.
    Mix Run(double seconds) {
        samples.clear();
        const int frames = int(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) engine.Step();
        Mix mix;
        for (size_t i = 0; i + 1 < samples.size(); i += 2) {
            mix.left.push_back(samples[i] / 32768.0f);
            mix.right.push_back(samples[i + 1] / 32768.0f);
        }
        return mix;
    }

    Engine engine;
    std::vector<std::int16_t> samples;
};
