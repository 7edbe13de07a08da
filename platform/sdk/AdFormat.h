#pragma once

// The two kinds of advert every network offers.
enum class AdFormat { Interstitial, RewardedVideo };

// How a shown advert ended. Finished: watched to the end (a rewarded video pays); Skipped: the
// player left a rewarded video early (it pays nothing); Failed: the network could not play it.
enum class AdOutcome { Finished, Skipped, Failed };

// The words for logs and pages.
inline const char* AdFormatName(AdFormat format) {
    return format == AdFormat::Interstitial ? "interstitial" : "rewarded video";
}
