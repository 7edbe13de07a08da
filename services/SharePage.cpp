/*
 * Runs the share pop-up: Open fills in the text and slides it in, and ShareClick stores
 * IsFBShared, starts the share, pays the coins and closes. The Back key only closes, leaving
 * IsFBShared as it was.
 */
#include "services/SharePage.h"

#include "common/BackKeyRouter.h"
#include "common/SlideTween.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/ProfileKeys.h"
#include "services/AdManager.h"

void SharePage::Awake() {
    instance = this;
    gameObject().SetActive(false);
    BackKeyRouter::RegisterPage(*this, [this] { return gameObject().activeSelf(); }, [this] { Close(); });
}

void SharePage::Open() {
    gameObject().SetActive(true);
    if (AdManager* ads = AdManager::instance.get(); ads && Desc && !ads->ShareDesc.empty()) Desc->text = ads->ShareDesc;
    SlideTween::In(PopUp, popUpRest_, SlideTween::kAbove, 0.4f, 0);
    if (CloseBtn) SlideTween::Grow(Ref<Object>(&CloseBtn->gameObject()), 0, 0.5f, 2.5f);
}

void SharePage::ShareClick() {
    Prefs::SetString(ProfileKeys::IsFBShared, "true");
    if (AdManager* ads = AdManager::instance.get()) {
        ads->FacebookShare(0);
        // The reward follows the click; no result of the share is waited for. A ShareCoins of 0 or
        // less pays nothing.
        if (ads->ShareCoins > 0) ads->AddCoinsWithDelay(2, ads->ShareCoins, AdManager::RewardDescType::Sharing);
    }
    Close();
}

void SharePage::Close() { gameObject().SetActive(false); }
