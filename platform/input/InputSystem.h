#pragma once
#include <cstdint>

#include "platform/input/InputAxes.h"
#include "platform/input/InputFeed.h"
#include "platform/input/InputState.h"
#include "platform/input/TiltEmulator.h"

// The input layer of one engine: the event queue the back-end feeds, the frame's state and the
// axis table. One is current at a time (the engine's, or a test's): the Input facade reads it.
//
// The engine calls BeginFrame once per frame, after the back-end has pumped the window's events
// into feed() and before Runtime::Tick, so the frame's physics steps and updates all see the same
// input.
class InputSystem {
public:
    // Becomes current, with the default axis table.
    InputSystem();
    // The previous system (if any) becomes current again.
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    static InputSystem* current();

    InputFeed& feed() { return feed_; }
    const InputState& state() const { return state_; }
    InputAxes& axes() { return axes_; }
    const InputAxes& axes() const { return axes_; }

    // On: acceleration comes from the tilt emulator driven by "Horizontal" (desktop without an
    // accelerometer); readings fed with SetAcceleration are overridden. Off by default.
    void SetTiltEmulation(bool on);
    bool tiltEmulation() const { return tiltEmulation_; }
    TiltEmulator& tiltEmulator() { return tilt_; }

    // Starts a frame that took unscaledDelta real seconds (the back-end's frame delta; capped at
    // 1/3 s like the game clock): applies the queued events, then advances the axis ramps and the
    // emulated tilt. Ramps use real time, not game time (see InputAxes).
    void BeginFrame(double unscaledDelta);
    // Frames begun so far.
    std::uint64_t frameCount() const { return frameCount_; }

private:
    InputSystem* previous_;
    InputFeed feed_;
    InputState state_;
    InputAxes axes_;
    TiltEmulator tilt_;
    bool tiltEmulation_ = false;
    std::uint64_t frameCount_ = 0;
};
