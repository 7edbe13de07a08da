/*
 * Shows the advert page some time after Open is called. Open schedules showMenuAd by name, which
 * sets the picture, activates the page, fades the picture in and grows the close button. A click
 * on the picture opens the link and closes the page as well.
 */
#include "services/MenuAdPage.h"

#include "common/BackKeyRouter.h"
#include "common/SlideTween.h"
#include "platform/core/Object.h"
#include "platform/core/Tween.h"
#include "platform/ui/Button.h"
#include "services/AdManager.h"
#include "services/WebViewController.h"

// The name must match the string that Open passes to Invoke.
MenuAdPage::MenuAdPage() { DefineInvokable("showMenuAd", &MenuAdPage::showMenuAd); }

void MenuAdPage::Awake() {
    instance = this;
    if (Page) Page->SetActive(false);
    BackKeyRouter::RegisterPage(*this, [this] { return Page && Page->activeSelf(); }, [this] { Close(); });
}

void MenuAdPage::Open() {
    AdManager* ads = AdManager::instance.get();
    Invoke("showMenuAd", ads ? ads->menuAdDelay : 1);
}

void MenuAdPage::showMenuAd() {
    SetMenuAdTexture();
    if (Page) Page->SetActive(true);
    if (MenuAdImg) {
        // The tween outlives this call, so it holds its own Ref and tests it at each step.
        Ref<Image> picture = MenuAdImg;
        picture->color.a = 0;
        Tween::Value(picture->gameObject(), 0, 1, 1, [picture](float alpha) {
            if (picture) picture->color.a = alpha;
        });
    }
    // Grow ends at the normal size whatever the last showing left.
    if (CloseBtn) SlideTween::Grow(Ref<Object>(&CloseBtn->gameObject()), 0, 0.4f, 2.5f);
}

void MenuAdPage::SetMenuAdTexture() {
    AdManager* ads = AdManager::instance.get();
    // If any piece is missing, the image keeps the sprite it has.
    if (MenuAdImg && ads && ads->menuAdImg && spriteOf) MenuAdImg->sprite = spriteOf(ads->menuAdImg);
}

void MenuAdPage::MenuAdClick() {
    if (AdManager* ads = AdManager::instance.get()) WebViewController::OpenUrl(ads->MenuAdLinkTo);
    Close();
}

void MenuAdPage::Close() {
    if (Page) Page->SetActive(false);
}
