#pragma once
#include <string>
#include <vector>

#include "race/Korvani_RaceManager.h"
#include "vehicles/OpponentControl.h"

// One level of the career, as its card and the track panel show it and the level page races it.
struct CareerLevel {
    std::string name;         // shown on the track panel, e.g. "Canal Road II"
    std::string trackLength;  // the lap's length as shown, e.g. "2.06 km"
    std::string sceneName;    // the race scene, "Track01" ... "Track10"
    std::string image;        // resource name of the track's picture, "TrackPictures/Track01" ...
    Korvani_RaceManager::RaceType raceType = Korvani_RaceManager::RaceType::Circuit;  // for the quick race
    OpponentControl::AiDifficulty aiDifficulty = OpponentControl::AiDifficulty::Medium;
    int laps = 3;
    int aiCount = 4;  // computer racers
    int price = 0;    // currency price of the track (0: open from the start)
};

// The levels shared by the three careers, in level order: level n races track ((n − 1) mod 10) + 1.
// Laps, computer racers and their difficulty grow along the career, and so does the price.
class CareerLevels {
public:
    static constexpr int kLevelCount = 30;

    // Level 1 first.
    static const std::vector<CareerLevel>& All();
    // The track level n races (1 to kTrackCount).
    static int TrackOf(int level);
};
