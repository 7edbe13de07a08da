#pragma once
#include <cstdint>
#include <iosfwd>

class Engine;

// The headless demo: one race on the first track, its result printed as JSON.
class DemoRace {
public:
    // Runs at most maxFrames frames (0: a default budget) and returns the exit code.
    static int Run(Engine& engine, std::uint64_t maxFrames, std::ostream& out);
};
