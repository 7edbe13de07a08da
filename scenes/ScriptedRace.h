#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "common/SceneNames.h"

class Engine;

// One race run without a window as fast as the CPU allows, through the real race manager,
// statistics and standings, ending in a machine-readable report. The menu's choices are written
// to the profile exactly as the level page writes them, so the race scene loads them itself.
//
// A career race (`level` set) starts from the garage scene instead: the game-mode button of
// `mode` and the level card of `level` are pressed as a player presses them, so the level page
// hands the level over and loads its scene; the race ends on the results page, which pays the
// coins and opens the next level in the profile. A quick race (`quick`) starts from the garage's
// quick-race page the same way: its track arrows and adjusters are pressed until they show the
// options, then its start button.
class ScriptedRace {
public:
    struct Options {
        std::string scene = SceneNames::Track(1);
        std::optional<std::string> raceType;    // a race type member name
        std::optional<int> laps;
        std::optional<int> opponents;
        std::optional<std::string> difficulty;  // "Easy", "Medium", "Hard" or "Custom"
        std::uint64_t seed = 1;
        bool autopilot = false;                 // the player's vehicle drives itself
        bool verifyReplay = false;              // play the race back after it and report how exactly
        double maxSimulatedSeconds = 900;       // a race still running then is reported unfinished
        // Career race: the mode ("Circuit", "LapKnockout" or "Checkpoints") and level (from 1).
        std::optional<std::string> mode;
        std::optional<int> level;
        // Quick race: scene, race type, laps, opponents and difficulty set on the quick-race page.
        bool quick = false;
    };

    // The game modes of the careers, in the order of the game-mode page's buttons.
    static constexpr const char* kModes[] = {"Circuit", "LapKnockout", "Checkpoints"};

    // Runs the race; the report lists the racers in finishing order. Returns null with a message
    // in `error` when the scene or an option is unusable.
    static std::optional<nlohmann::json> Run(Engine& engine, const Options& options, std::string& error);
};
