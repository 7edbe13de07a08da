#pragma once
#include <vector>

#include "race/RaceRewards.h"

// What a race on one of the tracks pays, by finishing position.
class RewardTable {
public:
    // Index 0 is first place; places beyond the table win nothing.
    static const std::vector<RaceRewards>& TrackRace();
};
