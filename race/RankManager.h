#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "race/Ranker.h"

class ProgressTracker;
class Statistics;
class Korvani_RaceManager;

// The live order of the racers: sorted every frame by race completion, finished racers first in
// the order they crossed the line (speed-trap races: by the summed trap speeds), written to each
// racer's rank every 0.5 s (drift races: the medal).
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
    // A racer has crossed the finish line: outside speed-trap and drift races it takes the next
    // place at once, ahead of everyone still running.
    void RacerFinished(Statistics& racer);

private:
    // Orders the standings; refreshKeys reads each active racer's completion and trap speeds first.
    void Sort(bool refreshKeys);
    // Writes each active racer's rank from the standings (drift races: the medal).
    void WriteRanks(const Korvani_RaceManager& manager);

    // Finished racers in the order they crossed the line.
    std::vector<Ref<Object>> finishers_;
    // Knocked-out racers, most recent last: they are listed behind the active ones, the one
    // that lasted longest first.
    std::vector<Ref<Object>> knockedOut_;
};
