#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "services/AdManager.h"

// Turns finished rewards into coins, with the coins-added pop-up where the reward deserves one.
class CallbacksController : public Component {
public:
    static inline Ref<CallbacksController> instance;

    void Awake() override { instance = this; }

    // A rewarded video shown through ShowRewardVideo has ended.
    void VideoRewardCallback(bool isRewarded);
    void AddCoins(int coins, AdManager::RewardDescType rewardDescType, AdManager::RewardType rewardType);
};
