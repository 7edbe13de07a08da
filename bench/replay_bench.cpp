// The replay's recording on the first track, in a race of six (five computer racers and the
// autopiloted player) started as the game starts it, so the race manager starts the recording.
// BM_RecordingStep: what one physics step of recording all six costs, as a share of a whole
// physics step of the race (counter record_share), and the memory the recording holds per racer
// per recorded second, unused capacity included (bytes_per_car_second).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "platform/app/Engine.h"
#include "platform/app/HeadlessBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "profile/ProfileKeys.h"
#include "race/Korvani_RaceManager.h"
#include "race/ReplayManager.h"
#include "scenes/GameScenes.h"
#include "vehicles/Autopilot.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void BM_RecordingStep(benchmark::State& state) {
    Log::SetStderrLevel(LogLevel::Error);
    auto engine = std::make_unique<Engine>(std::make_unique<HeadlessBackend>(), KeyValueStore::InMemory());
    GameScenes::Register(engine->runtime().scenes(), engine->runtime().resources());
    Prefs::SetString(ProfileKeys::RaceType, "Circuit");
    Prefs::SetInt(ProfileKeys::Laps, 20);  // never over while measured
    Prefs::SetInt(ProfileKeys::Opponents, 5);
    Prefs::SetString(ProfileKeys::AiDifficulty, "Medium");
    Random::InitState(1);
    engine->runtime().scenes().LoadSceneNow("Track01");
    engine->Step();
    if (Object* player = engine->runtime().scenes().activeScene().FindWithTag("Player")) player->AddComponent<Autopilot>();
    Korvani_RaceManager::instance->Countdown(0);
    engine->Run(engine->framesRun() + 60 * 20);  // past the countdown and the start, into the race
    ReplayManager* replay = ReplayManager::instance.get();
    if (!replay || replay->replayState != ReplayManager::ReplayState::Recording) {
        state.SkipWithError("the race did not start recording");
        return;
    }

    double raceSeconds = 0, recordSeconds = 0;
    std::int64_t raceSteps = 0, recordSteps = 0;
    for (auto _ : state) {
        // One simulated second of racing: 50 physics steps, recording included.
        Clock::time_point start = Clock::now();
        engine->Run(engine->framesRun() + 60);
        raceSeconds += SecondsSince(start);
        raceSteps += 50;
        // The recording alone, for as many steps (it appends 50 more samples per racer).
        start = Clock::now();
        for (int i = 0; i < 50; ++i) replay->FixedUpdate();
        recordSeconds += SecondsSince(start);
        recordSteps += 50;
    }
    std::size_t bytes = 0;
    for (const ReplayManager::Racer& entry : replay->racers) bytes += entry.vehicleState.capacityBytes();
    const double samples = static_cast<double>(replay->racers.at(0).vehicleState.size());
    state.counters["race_step_us"] = raceSeconds / static_cast<double>(raceSteps) * 1e6;
    state.counters["record_step_us"] = recordSeconds / static_cast<double>(recordSteps) * 1e6;
    state.counters["record_share"] = (recordSeconds / static_cast<double>(recordSteps)) /
                                     (raceSeconds / static_cast<double>(raceSteps));
    state.counters["bytes_per_car_second"] =
        static_cast<double>(bytes) / (static_cast<double>(replay->racers.size()) * samples * Time::fixedDeltaTime());
    state.counters["racers"] = static_cast<double>(replay->racers.size());
}
BENCHMARK(BM_RecordingStep)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
