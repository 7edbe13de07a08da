#pragma once
#include <string>

// The prize for one finishing position.
struct RaceRewards {
    int currency = 0;           // credited to the currency purse; 0 or less credits nothing
    std::string vehicleUnlock;  // a profile key set to 1 (a vehicle unlock); empty = none
    std::string trackUnlock;    // a profile key set to 1 (a track unlock); empty = none
};
