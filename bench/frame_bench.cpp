// Whole frames of the first track in a 1280×720 window while six racers (the player's rickshaw on
// the autopilot and five computer racers) are racing: simulation, HUD, drawing and showing the
// picture, on the real clock, as a player's machine runs them. Run it with a display; for the
// figures we quote, Mesa's software rasteriser under Xvfb:
//   Xvfb :82 -screen 0 1280x720x24 &
//   DISPLAY=:82 LIBGL_ALWAYS_SOFTWARE=1 build/release/frame_bench
// Counters: the median and 95th-percentile frame time in ms, their ratio to the 16.7 ms budget of
// 60 frames per second, and the renderer's draw calls and triangles per frame (means).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/app/WindowedBackend.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/ForwardRenderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "profile/ProfileKeys.h"
#include "race/Korvani_RaceManager.h"
#include "race/Statistics.h"
#include "scenes/AutoPlay.h"
#include "scenes/GameScenes.h"

namespace {
constexpr double kBudgetMs = 1000.0 / 60;
constexpr int kOpponents = 5;
constexpr double kRacingBeforeMeasuring = 3;  // seconds of game time after the start

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const size_t i = std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
    return values[i];
}

void BM_RaceFrame(benchmark::State& state) {
    WindowedBackend::Settings settings;
    settings.title = "frame bench";
    settings.vsync = false;  // measure the frame, not the display's refresh
    std::string error;
    std::unique_ptr<WindowedBackend> window = WindowedBackend::Create(settings, error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    WindowedBackend& backend = *window;
    Engine engine(std::move(window), KeyValueStore::InMemory());
    Prefs::SetInt(ProfileKeys::Opponents, kOpponents);
    Random::InitState(1);
    GameScenes::Register(engine.runtime().scenes(), engine.runtime().resources());
    if (!engine.runtime().scenes().LoadSceneNow("Track01")) {
        state.SkipWithError("no scene Track01");
        return;
    }
    engine.runtime().scenes().activeScene().CreateObject("AutoPlay")->AddComponent<AutoPlay>()->pageDelay = 0;

    // Through the offer, the help page and the countdown, into the race.
    double startedAt = -1;
    for (int frame = 0; frame < 100000; ++frame) {
        engine.Step();
        const Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();
        if (!manager || !manager->raceStarted) continue;
        const double now = engine.runtime().clock().timeAsDouble();
        if (startedAt < 0) startedAt = now;
        if (now - startedAt >= kRacingBeforeMeasuring) break;
    }
    const int racers = static_cast<int>(engine.runtime().scenes().activeScene().FindObjectsOfType<Statistics>().size());

    std::vector<double> frameMs;
    double drawCalls = 0, triangles = 0;
    for (auto _ : state) {
        const auto before = std::chrono::steady_clock::now();
        engine.Step();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - before;
        state.SetIterationTime(took.count());
        frameMs.push_back(took.count() * 1000);
        drawCalls += backend.renderer().stats().drawCalls;
        triangles += backend.renderer().stats().triangles;
    }
    const double frames = static_cast<double>(frameMs.size());
    const double median = Percentile(frameMs, 0.5), p95 = Percentile(frameMs, 0.95);
    state.counters["racers"] = racers;
    state.counters["median_ms"] = median;
    state.counters["p95_ms"] = p95;
    state.counters["median_per_budget"] = median / kBudgetMs;
    state.counters["p95_per_budget"] = p95 / kBudgetMs;
    state.counters["draw_calls"] = drawCalls / frames;
    state.counters["triangles"] = triangles / frames;
}
BENCHMARK(BM_RaceFrame)->Iterations(600)->UseManualTime()->Unit(benchmark::kMillisecond);
}  // namespace
