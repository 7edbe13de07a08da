#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "race/Ranker.h"

class ProgressTracker;

// The live order of the racers.
class RankManager : public Component {
public:
    static inline Ref<RankManager> instance;

    // The standings, best first; entry i is place i + 1. Bounds a race to 100 racers.
    std::vector<Ranker> racerRanks = std::vector<Ranker>(100);
    std::vector<Ref<ProgressTracker>> racerStats;  // trackers of the racers still in, in the order added
    int totalRacers = 0;    // all racers in the scene, knocked out or not
    int currentRacers = 0;  // racers still in the race

    void Awake() override { instance = this; }
    // Recounts the racers after spawning and after every knock-out.
    void RefreshRacerCount();
};
