#pragma once
#include <functional>
#include <string>
#include <utility>

#include "services/AdManager.h"

// The menus' calls into the advert orchestrator. Each is skipped when no orchestrator exists, or
// when it does not offer that service yet: a video that cannot be shown pays nothing.
class MenuAds {
public:
    template <class Ads = AdManager>
    static void RunActions(typename Ads::PageType page, int lvlNo, int score) {
        if (Ads* ads = Ads::instance.get()) ads->RunActions(page, lvlNo, score);
    }
    // onDone hears true when the video was watched to its reward.
    template <class Ads = AdManager>
    static void ShowRewardVideoWithCallback(std::function<void(bool)> onDone) {
        if constexpr (requires(Ads& a) { a.ShowRewardVideoWithCallback(onDone); }) {
            if (Ads* ads = Ads::instance.get()) ads->ShowRewardVideoWithCallback(std::move(onDone));
        }
    }
    template <class Ads = AdManager>
    static void ShowToast(const std::string& text) {
        if constexpr (requires(Ads& a) { a.ShowToast(text); }) {
            if (Ads* ads = Ads::instance.get()) ads->ShowToast(text);
        }
    }
};
