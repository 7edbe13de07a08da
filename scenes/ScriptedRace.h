#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class Engine;

// One race run without a window as fast as the CPU allows, through the real race manager,
// statistics and standings, ending in a machine-readable report. The menu's choices are written
// to the profile exactly as the level page writes them, so the race scene loads them itself.
class ScriptedRace {
public:
    struct Options {
        std::string scene = "Track01";
        std::optional<std::string> raceType;    // a race type member name
        std::optional<int> laps;
        std::optional<int> opponents;
        std::optional<std::string> difficulty;  // "Easy", "Medium", "Hard" or "Custom"
        std::uint64_t seed = 1;
        bool autopilot = false;                 // the player's vehicle drives itself
        double maxSimulatedSeconds = 900;       // a race still running then is reported unfinished
    };

    // Runs the race; the report lists the racers in finishing order. Returns null with a message
    // in `error` when the scene or an option is unusable.
    static std::optional<nlohmann::json> Run(Engine& engine, const Options& options, std::string& error);
};
