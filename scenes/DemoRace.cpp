/*
 * Runs one race with options fixed here, taking just the seed from the caller, and returns 0 with
 * the report printed or 1 with the error text printed instead.
 */
#include "scenes/DemoRace.h"

#include <ostream>

#include "scenes/ScriptedRace.h"

int DemoRace::Run(Engine& engine, std::uint64_t seed, std::ostream& out) {
    ScriptedRace::Options options;
    options.raceType = "Circuit";
    options.laps = 2;
    options.opponents = 3;
    options.difficulty = "Medium";
    options.autopilot = true;
    options.seed = seed;
    std::string error;
    const auto report = ScriptedRace::Run(engine, options, error);
    if (!report) {
        out << "demo race failed: " << error << "\n";
        return 1;
    }
    out << report->dump(2) << "\n";
    return 0;
}
