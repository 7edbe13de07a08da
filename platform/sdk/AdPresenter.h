#pragma once
#include <functional>

#include "platform/sdk/AdPage.h"

// Puts an advert's full-screen page on the screen for a stand-in network. Replaceable, so the
// game can show its own page art; WidgetAdPresenter is the engine's plain default.
class AdPresenter {
public:
    using Done = std::function<void(AdOutcome outcome)>;

    virtual ~AdPresenter() = default;
    // Shows the page and calls done exactly once, on the main thread, when the page has gone:
    // Finished (an interstitial closed, a rewarded video run to its end) or Skipped (a rewarded
    // video left early). Failed when the page cannot be shown at all.
    virtual void Present(const AdPage& page, Done done) = 0;
};
