#pragma once
#include <vector>

#include "content/TrackData.h"

// The nitro pickups of every track, one table in TrackPickups.cpp.
class TrackPickups {
public:
    // Track n's pickups (1 to TrackData::kTrackCount); any other number gives track 1's.
    static std::vector<NitroPickupSpot> Spots(int number);
};
