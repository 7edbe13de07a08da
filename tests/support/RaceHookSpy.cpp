/*
 * Subscribes one handler to each race hook it follows and turns the calls into stored data: lists
 * grow in call order, counters go up by one, and the fail and finished texts keep just the latest
 * call. The hooks are static, so they are shared across scenes, and nothing raised before Awake
 * runs is recorded.
 */
#include "tests/support/RaceHookSpy.h"

#include "race/Korvani_RaceManager.h"

void RaceHookSpy::Awake() {
    RaceHooks& hooks = Korvani_RaceManager::hooks;
    hooks.message.Connect(*this, [this](const std::string& info, float time, Color c) { messages.push_back({info, time, c}); });
    hooks.failed.Connect(*this, [this](const std::string& title, const std::string& reason) {
        failTitle = title;
        failReason = reason;
    });
    hooks.finished.Connect(*this, [this](const std::string& text) { finishedText = text; });
    hooks.reward.Connect(*this, [this](const std::string& currency, const std::string& vehicle, const std::string& track) {
        rewards.push_back({currency, vehicle, track});
    });
    hooks.driftStatus.Connect(*this, [this](const std::string& info, Color c) { driftStatuses.push_back({info, 0, c}); });
    // Ticks and countdown texts go into one list, which keeps their order relative to each other:
    // ticks 2, 1, 0 store "2", "1", "GO!".
    hooks.countdownTick.Connect(*this, [this](int number) { countdownTexts.push_back(number == 0 ? "GO!" : std::to_string(number)); });
    hooks.countdownText.Connect(*this, [this](const std::string& text) { countdownTexts.push_back(text); });
    hooks.racersChanged.Connect(*this, [this] { ++standingsRefreshes; });
    hooks.fadeOut.Connect(*this, [this](float speed) { fades.push_back(speed); });
    hooks.replayStarted.Connect(*this, [this] { ++replayStarts; });
    hooks.skidmarksCleared.Connect(*this, [this] { ++skidmarkClears; });
    hooks.soundEffect.Connect(*this, [this](const std::string& name) { soundEffects.push_back(name); });
}
