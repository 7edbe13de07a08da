#include "race/RankManager.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "race/ProgressTracker.h"
#include "race/Statistics.h"

void RankManager::RefreshRacerCount() {
    const std::vector<Statistics*> racers = gameObject().scene()->FindObjectsOfType<Statistics>();
    totalRacers = static_cast<int>(racers.size());
    std::erase_if(racerStats, [](const Ref<ProgressTracker>& t) { return !t; });
    for (Statistics* racer : racers) {
        ProgressTracker* tracker = racer->GetComponent<ProgressTracker>();
        if (!tracker) continue;
        auto listed = std::find(racerStats.begin(), racerStats.end(), tracker);
        if (racer->knockedOut) {
            if (listed != racerStats.end()) racerStats.erase(listed);
        } else if (listed == racerStats.end()) {
            racerStats.emplace_back(tracker);
        }
    }
    if (racerRanks.size() > static_cast<size_t>(totalRacers)) racerRanks.resize(static_cast<size_t>(totalRacers));
    currentRacers = static_cast<int>(racerStats.size());
}
