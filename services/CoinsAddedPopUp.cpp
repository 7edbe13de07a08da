/*
 * Shows what a reward paid and lets the player earn more from the same panel. Awake hides the
 * panel and registers it with the back key, and Open fills in the texts before the entry tweens
 * start. WatchVideoClick pays through CallbacksController once the video ends, then closes the
 * panel.
 */
#include "services/CoinsAddedPopUp.h"

#include <string>

#include "common/BackKeyRouter.h"
#include "common/SlideTween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/CallbacksController.h"

void CoinsAddedPopUp::Awake() {
    instance = this;
    gameObject().SetActive(false);
    BackKeyRouter::RegisterPage(*this, [this] { return gameObject().activeSelf(); }, [this] { Close(); });
}

void CoinsAddedPopUp::Open(int Coins, AdManager::RewardDescType rewardType) {
    gameObject().SetActive(true);
    if (Desc) {
        switch (rewardType) {
            case AdManager::RewardDescType::WatchVideo: Desc->text = "Thank you for Watching!"; break;
            case AdManager::RewardDescType::Sharing: Desc->text = "Thank you for Sharing!"; break;
            case AdManager::RewardDescType::Rating: Desc->text = "Thank you for Rating!"; break;
            case AdManager::RewardDescType::Notification:
            case AdManager::RewardDescType::Other: Desc->text.clear(); break;
            // The welcome gift leaves Desc with the text it already had, while the two cases above
            // empty it.
            case AdManager::RewardDescType::WelcomeGift: break;
        }
    }
    if (RewardDesc) RewardDesc->text = "Your reward " + std::to_string(Coins) + " Coins";
    SlideTween::In(PopUp, popUpRest_, SlideTween::kAbove, 0.4f, 0);
    if (CloseBtn) SlideTween::Grow(Ref<Object>(&CloseBtn->gameObject()), 0, 0.5f, 2.5f);
}

void CoinsAddedPopUp::WatchVideoClick() {
    AdManager* ads = AdManager::instance.get();
    if (!ads) return;
    Ref<CoinsAddedPopUp> self(this);
    ads->ShowRewardVideoWithCallback([self](bool rewarded) {
        // The video may end long after the click, so both singletons are looked up again here
        // instead of being captured.
        AdManager* manager = AdManager::instance.get();
        CallbacksController* callbacks = CallbacksController::instance.get();
        // An unrewarded end pays nothing and leaves the panel open, so the player can try again or
        // close it.
        if (!rewarded || !manager || !callbacks) return;
        const int coins = manager->RewardToWatchAnotherVideo;
        callbacks->AddCoins(coins, AdManager::RewardDescType::WatchVideo, AdManager::RewardType::WatchVideoAgain);
        manager->ShowToast(std::to_string(coins) + " coins added successfully");
        if (self) self->Close();
    });
}

void CoinsAddedPopUp::Close() { gameObject().SetActive(false); }
