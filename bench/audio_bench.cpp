// The cost of sound per frame and of making the game's clips.
//   BM_MixFrame/N: one frame (1/60 s) of N looping positional sources moving round the listener,
//     mixed on the loopback device (what --audio-out does each frame; with a sound device the
//     mixing is on OpenAL's thread and the frame pays only the parameter updates). Compare with
//     the 16.7 ms a frame lasts.
//   BM_UpdateWithoutDevice/N: the same frame's bookkeeping with no device (headless runs).
//   BM_Make*: making one clip from its recipe (the bank keeps each, and music on disk);
//   BM_LoadKeptMusicTrack: reading a track back from disk instead.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "content/CueSounds.h"
#include "content/MusicTracks.h"
#include "content/VehicleSounds.h"
#include "platform/app/Engine.h"
#include "platform/app/HeadlessBackend.h"
#include "platform/audio/AudioClipFile.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/store/KeyValueStore.h"

namespace {
void MixFrame(benchmark::State& state, bool device) {
    Engine engine(std::make_unique<HeadlessBackend>(), KeyValueStore::InMemory());
    std::string error;
    if (device) engine.UseAudio(AudioSystem::ForLoopback([](std::span<const std::int16_t>) {}, error));
    engine.runtime().scenes().Register("Bench", [](Scene&) {});
    engine.runtime().scenes().LoadSceneNow("Bench");
    const auto engineLoop = VehicleSounds::EngineLayer("Rickshaw", "Low");
    std::vector<AudioSource*> sources;
    for (int i = 0; i < state.range(0); ++i) {
        auto* s = engine.runtime().scenes().activeScene().CreateObject("Car")->AddComponent<AudioSource>();
        s->clip = engineLoop;
        s->loop = true;
        s->spatialBlend = 1;
        s->minDistance = 3;
        s->pitch = 1 + 0.01f * float(i);
        s->Play();
        sources.push_back(s);
    }
    double t = 0;
    for (auto _ : state) {
        t += 1.0 / 60;
        for (std::size_t i = 0; i < sources.size(); ++i) {
            const float a = float(t) + float(i);
            sources[i]->transform().SetPosition({20 * std::cos(a), 0, 20 * std::sin(a)});
        }
        engine.audio().Update(1.0 / 60);
    }
    state.counters["voices"] = engine.audio().voicesInUse();
}
void BM_MixFrame(benchmark::State& state) { MixFrame(state, true); }
void BM_UpdateWithoutDevice(benchmark::State& state) { MixFrame(state, false); }
BENCHMARK(BM_MixFrame)->Arg(1)->Arg(16)->Arg(48)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateWithoutDevice)->Arg(16)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_MakeEngineLayer(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(VehicleSounds::EngineLayer("Rickshaw", "High"));
}
void BM_MakeCrash(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(VehicleSounds::Crash(2));
}
void BM_MakeWinPage(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(CueSounds::Make("WinPage"));
}
void BM_MakeMusicTrack(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(MusicTracks::Make("Music/Race1"));
}
// Reading a music track kept on disk, as every run after the first does.
void BM_LoadKeptMusicTrack(benchmark::State& state) {
    const auto path = std::filesystem::temp_directory_path() / "rr-audio-bench-track.clip";
    AudioClipFile::Save(*MusicTracks::Make("Music/Menu"), path);
    for (auto _ : state) benchmark::DoNotOptimize(AudioClipFile::Load(path, "Music/Menu"));
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadKeptMusicTrack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeEngineLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeCrash)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeWinPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeMusicTrack)->Unit(benchmark::kMillisecond)->Iterations(2);
}  // namespace
