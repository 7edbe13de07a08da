/*
 * Runs the engine's frame and keeps the pointer to the current runtime, which the Time functions
 * and sequence helpers read on each call. Tick hands control from phase to phase and starts
 * waiting components before the fixed steps, after each of them and before Update. Runtimes nest:
 * each remembers the one it replaced and puts it back when destroyed, so they must be destroyed in
 * reverse order of creation.
 */
#include "platform/core/Runtime.h"

#include "platform/core/Coroutine.h"
#include "platform/core/StaticDefaults.h"
#include "platform/core/Time.h"

namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime()
    : previous_(g_current),
      stepClock_(0.02, 1.0 / 3.0),
      resources_(std::make_unique<ResourceRegistry>()),
      scenes_(std::make_unique<SceneManager>()) {
    // The members are already built here, and while they were, current() still gave the previous
    // runtime. The restore below runs with this one current.
    g_current = this;
    StaticDefaults::RestoreAll();
}

Runtime::~Runtime() {
    // Objects first, while everything their OnDestroy hooks may call (the scene manager too) is
    // still in place; then the scenes themselves.
    scenes_->activeScene().DestroyAll();
    scenes_->persistentScene().DestroyAll();
    // Reset by hand because members left to the compiler would be destroyed after the body, when
    // g_current already points to the previous runtime.
    scenes_.reset();
    resources_.reset();
    scheduler_.Clear();
    tweens_.Clear();
    // Last, while this runtime is still current: the scenes' teardown may have used it.
    state_.Clear();
    g_current = previous_;
}

Runtime* Runtime::current() { return g_current; }

StateSlots& Runtime::detachedState() {
    static StateSlots slots;
    return slots;
}

void Runtime::StartPending() {
    for (Scene* scene : scenes_->liveScenes()) scene->StartPending();
}

void Runtime::Tick(double realDelta) {
    clock_.BeginFrame(realDelta);
    StartPending();
    if (onServices) {
        onServices();
        // The hook may have created components; they start before the first fixed step.
        StartPending();
    }

    stepsLastFrame_ = stepClock_.Advance(clock_.deltaTime());
    for (int i = 0; i < stepsLastFrame_; ++i) {
        clock_.BeginFixedStep();
        for (Scene* scene : scenes_->liveScenes()) scene->RunFixedStep(static_cast<float>(stepClock_.step()));
        clock_.EndFixedStep();
        StartPending();
    }

    scheduler_.RunDelayedCalls();
    StartPending();
    // Components created from here on wait for the StartPending of the next Tick.
    for (Scene* scene : scenes_->liveScenes()) scene->RunUpdate();
    scheduler_.ResumeSequences();
    tweens_.Update();
    for (Scene* scene : scenes_->liveScenes()) scene->RunLateUpdate();
    if (onRender) onRender();
    for (Scene* scene : scenes_->liveScenes()) scene->FlushDestroyed();
    scenes_->ProcessLoads();
}

namespace sequence_detail {
double GameTime() { return g_current ? g_current->clock().timeAsDouble() : 0; }
double RealTime() { return g_current ? g_current->clock().unscaledTimeAsDouble() : 0; }
std::uint64_t FrameCount() { return g_current ? g_current->clock().frameCount() : 0; }
}  // namespace sequence_detail

float Time::deltaTime() { return g_current ? g_current->clock().deltaTime() : 0; }
float Time::unscaledDeltaTime() { return g_current ? g_current->clock().unscaledDeltaTime() : 0; }
// Without a runtime this gives 0.02, the step the constructor sets, and the time scale below gives
// 1; the other getters give 0.
float Time::fixedDeltaTime() { return g_current ? g_current->clock().fixedDeltaTime() : 0.02f; }
float Time::timeScale() { return g_current ? g_current->clock().timeScale() : 1; }
void Time::SetTimeScale(float scale) {
    if (g_current) g_current->clock().SetTimeScale(scale);
}
float Time::time() { return g_current ? g_current->clock().time() : 0; }
float Time::unscaledTime() { return g_current ? g_current->clock().unscaledTime() : 0; }
float Time::realtimeSinceStartup() { return g_current ? g_current->clock().realtimeSinceStartup() : 0; }
std::uint64_t Time::frameCount() { return g_current ? g_current->clock().frameCount() : 0; }
