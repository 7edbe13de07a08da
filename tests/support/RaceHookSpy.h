#pragma once
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

// Listens to the race's hooks and keeps what the race told the screens, for the tests to read:
// every message, the fail title and reason, the finished text, the rewards, how often the
// standings were asked to refresh and the replay's cues. Connects when it wakes, as the screens do.
class RaceHookSpy : public Component {
public:
    struct Message {
        std::string info;
        float time = 0;
        Color color;
    };
    struct Reward {  // the arguments of one reward
        std::string currency, vehicleUnlock, trackUnlock;
    };

    void Awake() override;

    std::vector<Message> messages;
    std::vector<Message> driftStatuses;     // time unused
    std::vector<std::string> countdownTexts;  // "GO!" at 0, then what the countdown line was told
    std::string failTitle, failReason, finishedText;
    std::vector<Reward> rewards;
    int standingsRefreshes = 0;  // racersChanged
    std::vector<float> fades;    // fadeOut's speeds
    int replayStarts = 0;        // replayStarted
    int skidmarkClears = 0;      // skidmarksCleared
    std::vector<std::string> soundEffects;  // soundEffect's names, in order
};
