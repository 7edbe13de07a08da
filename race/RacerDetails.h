#pragma once
#include <string>

// The names of one racer, as its vehicle template carries them.
struct RacerDetails {
    std::string racerName;    // shown in standings, results and messages
    std::string vehicleName;  // shown on the grid and in the results
};
