#include "race/RankManager.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "race/DriftPointController.h"
#include "race/Korvani_RaceManager.h"
#include "race/ProgressTracker.h"
#include "race/Statistics.h"

void RankManager::Start() { InvokeRepeating("SetCarRank", 0.1f, 0.5f); }

void RankManager::RefreshRacerCount() {
    const std::vector<Statistics*> racers = gameObject().scene()->FindObjectsOfType<Statistics>();
    totalRacers = static_cast<int>(racers.size());
    std::erase_if(racerStats, [](const Ref<ProgressTracker>& t) { return !t; });
    for (Statistics* racer : racers) {
        ProgressTracker* tracker = racer->GetComponent<ProgressTracker>();
        if (!tracker) continue;
        auto listed = std::find(racerStats.begin(), racerStats.end(), tracker);
        if (racer->knockedOut) {
            if (listed != racerStats.end()) {
                racerStats.erase(listed);
                knockedOut_.emplace_back(&racer->gameObject());
            }
        } else if (listed == racerStats.end()) {
            racerStats.emplace_back(tracker);
        }
    }
    if (racerRanks.size() > static_cast<size_t>(totalRacers)) racerRanks.resize(static_cast<size_t>(totalRacers));
    currentRacers = static_cast<int>(racerStats.size());
}

void RankManager::Update() {
    const Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();
    if (!manager || manager->raceCompleted) return;
    Sort(true);
}

void RankManager::Sort(bool refreshKeys) {
    const Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();
    const bool speedTrap = manager && manager->_raceType == Korvani_RaceManager::RaceType::SpeedTrap;
    const size_t active = std::min(racerStats.size(), racerRanks.size());
    for (size_t i = 0; i < active; ++i) {
        Ranker& entry = racerRanks[i];
        if (refreshKeys) {
            ProgressTracker* tracker = racerStats[i].get();
            entry.racer = tracker ? &tracker->gameObject() : nullptr;
            const Statistics* stats = tracker ? tracker->GetComponent<Statistics>() : nullptr;
            // The rank term keeps the racer already ahead in front on equal completion.
            entry.raceCompletion = tracker ? tracker->raceCompletion - static_cast<float>(stats ? stats->rank : 0) / 10000.0f : 0;
            entry.speedRecord = stats ? stats->speedRecord : 0;
        }
        const auto finisher = std::find(finishers_.begin(), finishers_.end(), entry.racer);
        entry.finishPlace = finisher == finishers_.end() ? 0 : static_cast<int>(finisher - finishers_.begin()) + 1;
    }
    std::sort(racerRanks.begin(), racerRanks.begin() + static_cast<std::ptrdiff_t>(active),
              [speedTrap](const Ranker& x, const Ranker& y) { return Ranker::Compare(x, y, speedTrap) > 0; });
    // Behind the active racers: the knocked-out ones, the one that lasted longest first.
    size_t slot = active;
    for (auto it = knockedOut_.rbegin(); it != knockedOut_.rend() && slot < racerRanks.size(); ++it) {
        if (!*it) continue;
        if (racerRanks[slot].racer.get() != it->get()) racerRanks[slot] = Ranker{*it, 0, 0};
        ++slot;
    }
}

void RankManager::RacerFinished(Statistics& racer) {
    const Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();
    if (!manager) return;
    if (manager->_raceType == Korvani_RaceManager::RaceType::Drift) {
        // The drift open on the line counts for the medal, and the prize paid at the finish
        // is paid on that medal.
        if (DriftPointController* drifts = racer.GetComponent<DriftPointController>()) drifts->BankFinalDrift();
        WriteRanks(*manager);
        return;
    }
    if (manager->_raceType == Korvani_RaceManager::RaceType::SpeedTrap) return;
    finishers_.emplace_back(&racer.gameObject());
    // The place is known on the line: the prize paid at the player's finish must not wait for
    // the next ranking. After the player's finish the standings stand still, but a racer who
    // crosses later still takes its place by the crossing, ahead of those still running.
    Sort(!manager->raceCompleted);
    WriteRanks(*manager);
}

void RankManager::SetCarRank() {
    const Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();
    if (!manager || manager->raceCompleted) return;
    WriteRanks(*manager);
}

void RankManager::WriteRanks(const Korvani_RaceManager& manager) {
    const bool drift = manager._raceType == Korvani_RaceManager::RaceType::Drift;
    for (int i = 0; i < currentRacers && i < static_cast<int>(racerRanks.size()); ++i) {
        Object* racer = racerRanks[static_cast<size_t>(i)].racer.get();
        Statistics* stats = racer ? racer->GetComponent<Statistics>() : nullptr;
        if (!stats) continue;
        if (!drift) {
            stats->rank = i + 1;
            continue;
        }
        // A drift race has one racer: its "place" is its medal.
        const DriftPointController* drifts = racer->GetComponent<DriftPointController>();
        const float points = drifts ? drifts->totalDriftPoints : 0;
        stats->rank = points >= manager.goldDriftPoints ? 1
                      : points >= manager.silverDriftPoints ? 2
                      : points >= manager.bronzeDriftPoints ? 3
                                                             : 4;
    }
}
