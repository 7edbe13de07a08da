#pragma once
#include <cstdint>
#include <iosfwd>

class Engine;

// The headless demo: a two-lap Circuit race on the first track against three computer racers,
// the player's rickshaw on autopilot, its report printed as JSON.
class DemoRace {
public:
    // A seed whose race the autopiloted rickshaw completes (it still gets stuck on some grids).
    static constexpr std::uint64_t kDefaultSeed = 5;
    static int Run(Engine& engine, std::uint64_t seed, std::ostream& out);
};
