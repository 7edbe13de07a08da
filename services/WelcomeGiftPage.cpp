/*
 * Shows the first-launch gift and pays it on Claim. Closing the page is also what resumes the
 * boot, through AdManager::BootDecision, so any new way out of it has to go through Close.
 */
#include "services/WelcomeGiftPage.h"

#include "common/BackKeyRouter.h"
#include "common/SlideTween.h"
#include "platform/ui/Button.h"
#include "services/AdManager.h"
#include "services/CallbacksController.h"

void WelcomeGiftPage::Awake() {
    instance = this;
    gameObject().SetActive(false);
    // Back leaves the gift up: Claim is its one way on, and closing it would lose the gift for good.
    BackKeyRouter::RegisterPage(*this, [this] { return gameObject().activeSelf(); }, [] {});
}

void WelcomeGiftPage::Open() {
    gameObject().SetActive(true);
    // claimBtnClick turns the button off so that one opening pays once; a new opening has to turn
    // it on again.
    if (ClaimBtn) ClaimBtn->interactable = true;
    SlideTween::In(PopUp, popUpRest_, SlideTween::kAbove, 0.4f, 0);
}

void WelcomeGiftPage::claimBtnClick() {
    AdManager* ads = AdManager::instance.get();
    CallbacksController* callbacks = CallbacksController::instance.get();
    if (ads && callbacks)
        callbacks->AddCoins(ads->WelcomeGiftReward, AdManager::RewardDescType::WelcomeGift, AdManager::RewardType::WelcomeGift);
    if (ClaimBtn) ClaimBtn->interactable = false;
    Close();
}

void WelcomeGiftPage::Close() {
    gameObject().SetActive(false);
    if (AdManager* ads = AdManager::instance.get()) ads->BootDecision();
}
