/*
 * Drives the rating pop-up from opening to the recorded answer. Open puts stars and buttons back
 * to a blank state, StarClick lights stars and reveals one of the two buttons, and that button's
 * handler stores IsRated, emits RateSuccessCallBack and closes the page. Only RateClick also opens
 * the store link and pays coins. Leaving by the Back key goes straight to Close, so nothing is
 * stored.
 */
#include "services/RatePage.h"

#include "common/BackKeyRouter.h"
#include "common/SlideTween.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/ProfileKeys.h"
#include "services/AdManager.h"
#include "services/WebViewController.h"

void RatePage::Awake() {
    instance = this;
    gameObject().SetActive(false);
    BackKeyRouter::RegisterPage(*this, [this] { return gameObject().activeSelf(); }, [this] { Close(); });
}

void RatePage::Open() {
    gameObject().SetActive(true);
    for (const Ref<Object>& star : FillStars)
        if (star) star->SetActive(false);
    if (RateBtn) RateBtn->gameObject().SetActive(false);
    if (ThankYouBtn) ThankYouBtn->gameObject().SetActive(false);
    // A non-empty RateDesc replaces the text already in Desc; an empty one leaves it alone.
    if (AdManager* ads = AdManager::instance.get(); ads && Desc && !ads->RateDesc.empty()) Desc->text = ads->RateDesc;
    SlideTween::In(PopUp, popUpRest_, SlideTween::kAbove, 0.4f, 0);
}

// The button follows the latest click, not the number of stars lit: after 5 and then 2, five stars
// stay lit but ThankYouBtn shows, since 2 > 3 is false.
void RatePage::StarClick(int StarCount) {
    if (RateBtn) RateBtn->gameObject().SetActive(false);
    if (ThankYouBtn) ThankYouBtn->gameObject().SetActive(false);
    // Stars lit by an earlier click stay lit.
    for (int i = 0; i < StarCount && i < static_cast<int>(FillStars.size()); ++i)
        if (const Ref<Object>& star = FillStars[static_cast<size_t>(i)]) star->SetActive(true);
    const Ref<Button>& shown = StarCount > 3 ? RateBtn : ThankYouBtn;
    if (shown) shown->gameObject().SetActive(true);
}

void RatePage::RateClick() {
    Prefs::SetString(ProfileKeys::IsRated, "true");
    if (const WebViewController* web = WebViewController::instance.get()) WebViewController::OpenLink(web->packageName);
    if (AdManager* ads = AdManager::instance.get(); ads && ads->RateCoins > 0)
        ads->AddCoinsWithDelay(2, ads->RateCoins, AdManager::RewardDescType::Rating);
    RateSuccessCallBack.Emit();
    Close();
}

void RatePage::ThankYouClick() {
    Prefs::SetString(ProfileKeys::IsRated, "true");
    RateSuccessCallBack.Emit();
    Close();
}

void RatePage::Close() { gameObject().SetActive(false); }
