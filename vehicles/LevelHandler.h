/*
 * Switches the track's start and finish objects in answer to race hooks. Awake first puts both
 * into their race-start state, then connects the hooks that later reveal the finish and hide the
 * start.
 */
#pragma once
#include "platform/core/Component.h"
#include "race/Korvani_RaceManager.h"

// Shows the track's start object, and the finish object on the player's last lap.
class LevelHandler : public Component {
public:
    static inline Ref<LevelHandler> Instance;

    Ref<Object> FinishObj;
    Ref<Object> StartObj;  // may be absent

    void Awake() override {
        Instance = this;
        // Set explicitly, so it doesn't matter which of the two objects the scene has active.
        HideFinishObj();
        ShowStartObj();
        RaceHooks& hooks = Korvani_RaceManager::hooks;
        hooks.playerReachedFinishPoint.Connect(*this, [this] { ShowFinishObj(); });
        hooks.playerPassedStartCheckpoint.Connect(*this, [this] { HideStartObj(); });
    }
    void ShowFinishObj() {
        if (FinishObj) FinishObj->SetActive(true);
    }
    void HideFinishObj() {
        if (FinishObj) FinishObj->SetActive(false);
    }
    void ShowStartObj() {
        if (StartObj) StartObj->SetActive(true);
    }
    void HideStartObj() {
        if (StartObj) StartObj->SetActive(false);
    }
};
