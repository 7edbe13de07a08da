/*
 * Pays the welcome gift once Claim is pressed and hands control back to AdManager::BootDecision.
 * The button is disabled after a claim and enabled again by Open.
 */
#include "services/WelcomeGiftPage.h"

#include "common/SlideTween.h"
#include "platform/ui/Button.h"
#include "services/AdManager.h"
#include "services/CallbacksController.h"

void WelcomeGiftPage::Awake() {
    instance = this;
    gameObject().SetActive(false);
}

void WelcomeGiftPage::Open() {
    gameObject().SetActive(true);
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

// The boot goes on from here whether or not coins were paid, so a missing CallbacksController does
// not hold up the menu.
void WelcomeGiftPage::Close() {
    gameObject().SetActive(false);
    if (AdManager* ads = AdManager::instance.get()) ads->BootDecision();
}
