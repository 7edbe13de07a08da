/*
 * Credits coins through StoreManager and, for the reward types that deserve one, opens the
 * coins-added pop-up. A finished video is paid from the type and amount AdManager holds at that
 * moment, so both must be set before it ends.
 */
#include "services/CallbacksController.h"

#include "platform/core/Log.h"
#include "profile/StoreManager.h"
#include "services/CoinsAddedPopUp.h"

void CallbacksController::VideoRewardCallback(bool isRewarded) {
    if (!isRewarded) return;
    AdManager* ads = AdManager::instance.get();
    if (!ads) return;
    switch (ads->VideoRewardType) {
        case AdManager::RewardType::Coins:
            AddCoins(ads->VideoRewardCoins, AdManager::RewardDescType::WatchVideo, AdManager::RewardType::Coins);
            break;
        case AdManager::RewardType::DoubleCoins: Log::Info("----------- DoubleCoins reward"); break;
        case AdManager::RewardType::Resume: Log::Info("----------- Resume reward"); break;
        default: break;
    }
}

void CallbacksController::AddCoins(int coins, AdManager::RewardDescType rewardDescType, AdManager::RewardType rewardType) {
    StoreManager::AddCoins(coins);
    // The balance is already credited here, so a skipped or absent pop-up costs no coins.
    // WatchVideoAgain comes from that pop-up's own button, which reports with a toast.
    if (rewardType == AdManager::RewardType::WelcomeGift || rewardType == AdManager::RewardType::WatchVideoAgain) return;
    if (CoinsAddedPopUp* popUp = CoinsAddedPopUp::instance.get()) popUp->Open(coins, rewardDescType);
}
