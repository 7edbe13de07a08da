#pragma once
#include <cstdint>
#include <iosfwd>

class Engine;

// The headless demo: a two-lap Circuit race on the first track against three computer racers,
// the player's rickshaw on autopilot, its report printed as JSON.
class DemoRace {
public:
    // The demo's seed when none is given, so two runs print the same race.
    static constexpr std::uint64_t kDefaultSeed = 1;
    static int Run(Engine& engine, std::uint64_t seed, std::ostream& out);
};
