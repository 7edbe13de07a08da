/*
 * Runs an advert page by the clock: Update adds real time, then either ends a rewarded video at
 * its length or refreshes the countdown and buttons. Presses and the clock meet in End, where a
 * flag lets only the first outcome through.
 */
#include "platform/sdk/AdvertPage.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void AdvertPage::Update() {
    if (ended_) return;
    elapsed_ += Time::unscaledDeltaTime();
    if (page.format == AdFormat::RewardedVideo && elapsed_ >= page.videoSeconds) {
        End(AdOutcome::Finished);
        return;
    }
    Refresh();
}

void AdvertPage::Refresh() {
    const bool interstitial = page.format == AdFormat::Interstitial;
    const float left = (interstitial ? page.closableAfter : page.videoSeconds) - elapsed_;
    // Rounded up, so 2.1 seconds left reads 3, and an interstitial's text goes blank without
    // showing 0.
    const int seconds = static_cast<int>(std::ceil(std::max(0.0f, left)));
    if (countdown) countdown->text = interstitial ? (left > 0 ? "Close in " + std::to_string(seconds) : "")
                                                  : "Reward in " + std::to_string(seconds);
    if (closeButton) closeButton->gameObject().SetActive(interstitial && left <= 0);
    if (skipButton) skipButton->gameObject().SetActive(!interstitial);
}

void AdvertPage::End(AdOutcome outcome) {
    if (ended_) return;
    ended_ = true;
    // Copied first, so the report does not depend on this component outliving Destroy.
    const AdPresenter::Done report = done;
    Object::Destroy(&gameObject());
    if (report) report(outcome);
}
