/*
 * Holds the prizes for the first three places, 1500, 1000 and 500.
 */
#include "content/RewardTable.h"

const std::vector<RaceRewards>& RewardTable::TrackRace() {
    static const std::vector<RaceRewards> rewards = {{1500, "", ""}, {1000, "", ""}, {500, "", ""}};
    return rewards;
}
