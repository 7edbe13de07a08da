#pragma once
#include <vector>

#include "platform/core/Component.h"

class Statistics;

// Records every racer during the race and plays the recording back afterwards.
class ReplayManager : public Component {
public:
    enum class ReplayState { Recording = 0, Playing = 1, NONE = 2 };

    ReplayState replayState = ReplayState::NONE;
    std::vector<Ref<Statistics>> racers;  // the recorded racers
    int TotalFrames = 0;
    bool recording = false;

    void GetRacersAndStartRecording(const std::vector<Statistics*>& list);
    void StopRecording() {
        recording = false;
        replayState = ReplayState::NONE;
    }
};
