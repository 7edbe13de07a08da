// Whole races on the first track, headless, as `rickshaw-rally --headless --race` runs them:
// BM_SixRacerRace reports how many simulated seconds one wall second buys for a three-lap race
// of five computer racers and the autopiloted player; BM_RaceSecond measures one simulated second
// (50 physics steps, 60 frames) in the middle of a race of 1 to 6 racers, so that the growth from
// one racer to six is the cost of the vehicles themselves.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/app/Engine.h"
#include "platform/app/HeadlessBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "profile/ProfileKeys.h"
#include "race/Korvani_RaceManager.h"
#include "scenes/GameScenes.h"
#include "scenes/ScriptedRace.h"
#include "vehicles/Autopilot.h"

namespace {

std::unique_ptr<Engine> MakeEngine() {
    auto engine = std::make_unique<Engine>(std::make_unique<HeadlessBackend>(), KeyValueStore::InMemory());
    GameScenes::Register(engine->runtime().scenes(), engine->runtime().resources());
    return engine;
}

void BM_SixRacerRace(benchmark::State& state) {
    Log::SetStderrLevel(LogLevel::Error);
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        auto engine = MakeEngine();
        ScriptedRace::Options options;
        options.raceType = "Circuit";
        options.laps = 3;
        options.opponents = 5;
        options.difficulty = "Medium";
        options.autopilot = true;
        std::string error;
        const auto report = ScriptedRace::Run(*engine, options, error);
        if (!report) {
            state.SkipWithError(error.c_str());
            return;
        }
        simulated += (*report)["simulatedSeconds"].get<double>();
        wall += (*report)["wallSeconds"].get<double>();
    }
    state.counters["simulated_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
    state.counters["simulated_s_per_wall_s"] = simulated / wall;
}
BENCHMARK(BM_SixRacerRace)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RaceSecond(benchmark::State& state) {
    Log::SetStderrLevel(LogLevel::Error);
    const auto racers = static_cast<int>(state.range(0));
    auto engine = MakeEngine();
    Prefs::SetString(ProfileKeys::RaceType, "Circuit");
    Prefs::SetInt(ProfileKeys::Laps, 20);  // never over while measured
    Prefs::SetInt(ProfileKeys::Opponents, racers - 1);
    Prefs::SetString(ProfileKeys::AiDifficulty, "Medium");
    Random::InitState(1);
    engine->runtime().scenes().LoadSceneNow("Track01");
    engine->Step();
    if (Object* player = engine->runtime().scenes().activeScene().FindWithTag("Player")) player->AddComponent<Autopilot>();
    Korvani_RaceManager::instance->Countdown(0);
    engine->Run(engine->framesRun() + 60 * 20);  // past the countdown and the start, into the race
    for (auto _ : state) engine->Run(engine->framesRun() + 60);
    state.counters["racers"] = racers;
    state.SetLabel("one simulated second of racing");
}
BENCHMARK(BM_RaceSecond)->Arg(1)->Arg(2)->Arg(4)->Arg(6)->Unit(benchmark::kMillisecond);

}  // namespace
