#pragma once
#include "platform/sdk/AdFormat.h"

// What a presenter is asked to show for one advert.
struct AdPage {
    AdFormat format = AdFormat::Interstitial;
    int networkCode = 0;
    // Interstitial: seconds of real time before the page can be closed.
    float closableAfter = 3;
    // Rewarded video: seconds of real time it runs; leaving earlier is a skip.
    float videoSeconds = 10;
};
