#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "race/Ranker.h"

class ProgressTracker;

// The live order of the racers: sorted every frame by race completion (speed-trap races: by the
// summed trap speeds), written to each racer's rank every 0.5 s (drift races: the medal).
class RankManager : public Component {
public:
    static inline Ref<RankManager> instance;

    RankManager() { DefineInvokable("SetCarRank", &RankManager::SetCarRank); }

    // The standings, best first; entry i is place i + 1. Bounds a race to 100 racers.
    std::vector<Ranker> racerRanks = std::vector<Ranker>(100);
    std::vector<Ref<ProgressTracker>> racerStats;  // trackers of the racers still in, in the order added
    int totalRacers = 0;    // all racers in the scene, knocked out or not
    int currentRacers = 0;  // racers still in the race

    void Awake() override { instance = this; }
    void Start() override;
    void Update() override;

    // Recounts the racers after spawning and after every knock-out.
    void RefreshRacerCount();
    void SetCarRank();

private:
    // Knocked-out racers, most recent last: they are listed behind the active ones, the one
    // that lasted longest first.
    std::vector<Ref<Object>> knockedOut_;
};
