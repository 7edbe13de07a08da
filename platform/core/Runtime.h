#pragma once
#include <functional>
#include <memory>

#include "platform/core/Clock.h"
#include "platform/core/ResourceRegistry.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"
#include "platform/core/StateSlots.h"
#include "platform/core/StepClock.h"
#include "platform/core/TweenManager.h"

// The engine's state and its frame. One Runtime is current at a time (the engine's, or a test's);
// the static facades (Time, Resources, Tween, Random, Format, the physics materials) and the
// components' sequences and delayed calls use it.
//
// It also owns the process state of the engine's modules and of the game: state<T>() is the
// runtime's one T, so a new runtime starts with fresh ones, and creating a runtime sets the
// statics registered with StaticDefaults back to their initial values. Building a Runtime
// therefore gives a clean world.
//
// One frame, in this order (load-bearing: the game's timings assume it):
//   1. clock: deltaTime = min(real delta, 1/3 s) × timeScale
//   2. Start for components created since the last frame
//   2a. live services: finished downloads and ad-network callbacks (the engine's hook)
//   3. fixed steps (as many as the accumulator holds): FixedUpdate, then the scene systems
//      (physics simulation, trigger and collision callbacks)
//   4. delayed calls that are due
//   5. Update
//   6. timed sequences whose waits are over
//   7. tweens
//   8. LateUpdate
//   9. render (the back-end's hook)
//  10. objects destroyed during the frame are removed (OnDisable, OnDestroy)
//  11. a requested scene load happens
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* current();

    // This runtime's T (default-constructed on first use, destroyed with the runtime after its
    // scenes). For the process state of the engine's modules and the game: one type per use.
    template <class T>
    T& state() {
        return state_.Get<T>();
    }
    // The current runtime's T; outside every runtime (static initialisers, tools, tests without
    // one) a T of the process's own, which lives until exit.
    template <class T>
    static T& currentState() {
        Runtime* runtime = current();
        return runtime ? runtime->state<T>() : detachedState().Get<T>();
    }

    Clock& clock() { return clock_; }
    StepClock& stepClock() { return stepClock_; }
    Scheduler& scheduler() { return scheduler_; }
    TweenManager& tweens() { return tweens_; }
    SceneManager& scenes() { return *scenes_; }
    ResourceRegistry& resources() { return *resources_; }

    // Runs one frame that took realDelta seconds.
    void Tick(double realDelta);
    // Physics steps run in the frame just ticked.
    int stepsLastFrame() const { return stepsLastFrame_; }
    // Called at the render point of every frame.
    std::function<void()> onRender;
    // Called at step 2a of every frame, where results from other threads and SDKs reach the game.
    std::function<void()> onServices;

private:
    void StartPending();
    static StateSlots& detachedState();

    Runtime* previous_;
    StateSlots state_;
    Clock clock_;
    StepClock stepClock_;
    Scheduler scheduler_{clock_};
    TweenManager tweens_{clock_};
    std::unique_ptr<ResourceRegistry> resources_;
    std::unique_ptr<SceneManager> scenes_;
    int stepsLastFrame_ = 0;
};
