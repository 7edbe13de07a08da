#pragma once
#include <chrono>
#include <functional>
#include <thread>

#include "platform/app/Engine.h"

// Runs the engine's frames until done() holds or `seconds` of wall time have passed, each frame
// a little wall time, so downloads from a loopback server keep up with the frames; false on
// time-out.
inline bool RunEngineUntil(Engine& engine, const std::function<bool()>& done, double seconds = 20) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        engine.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
