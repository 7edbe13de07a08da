#include "race/ReplayManager.h"

#include "race/Statistics.h"

void ReplayManager::GetRacersAndStartRecording(const std::vector<Statistics*>& list) {
    racers.assign(list.begin(), list.end());
    recording = true;
    replayState = ReplayState::Recording;
}
