#pragma once
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"

// The race screens: HUD, messages, results and the pages after a race.
class Korvani_RaceUI : public Component {
public:
    struct RacingUI {
        Ref<Text> countdown;  // the big countdown number
    };
    struct RaceMessage {
        std::string info;
        float time;  // seconds on screen
        Color color;
    };

    static inline Ref<Korvani_RaceUI> instance;

    RacingUI racingUI;
    Ref<Animator> countDownAnim;  // trigger "Fade" on each number
    Ref<Object> canvasObj;        // the in-race canvas, enabled when the race starts

    void Awake() override { instance = this; }

    void RefreshInRaceStandings() { ++standingsRefreshes; }
    // Shows the panels of the race manager's current state.
    void UpdateUIPanels() { ++panelUpdates; }
    void SetCountDownText(const std::string& value) {
        if (racingUI.countdown) racingUI.countdown->text = value;
    }
    void SetRewardText(const std::string& currency, const std::string& vehicleUnlock, const std::string& trackUnlock) {
        rewardTexts.push_back({currency, vehicleUnlock, trackUnlock});
    }
    void SetFailRace(const std::string& title, const std::string& reason) {
        failTitle = title;
        failReason = reason;
    }
    void RaceInfo(const std::string& info, float time, const Color& c) { messages.push_back({info, time, c}); }
    void DisableRacePanelChildren() { racePanelChildrenDisabled = true; }
    void SetFinishedText(const std::string& word) { finishedText = word; }
    void ScreenFadeOut(float speed) { fadeOutSpeed = speed; }

    // What the screens were told, until they draw it themselves.
    struct RewardText {
        std::string currency, vehicleUnlock, trackUnlock;
    };
    std::vector<RewardText> rewardTexts;
    std::vector<RaceMessage> messages;
    std::string failTitle, failReason, finishedText;
    bool racePanelChildrenDisabled = false;
    float fadeOutSpeed = 0;
    int standingsRefreshes = 0;
    int panelUpdates = 0;
};
