#pragma once
#include <functional>

#include "platform/sdk/AdPresenter.h"

class Object;

// The engine's plain advert page, built from interface widgets on a canvas of its own above
// everything else, in the scene kept across loads: a dark full-screen panel (it takes every
// press, so nothing behind it reacts), the network and the kind of advert, a countdown, and
// Close (an interstitial, after closableAfter seconds) or Skip (a rewarded video; pays nothing).
// A rewarded video that runs its videoSeconds ends by itself as Finished. The running page is an
// AdvertPage on the object named kPageName; its buttons are named "Close" and "Skip".
class WidgetAdPresenter : public AdPresenter {
public:
    static constexpr const char* kPageName = "AdvertPage";
    static constexpr int kSortingOrder = 30000;  // above every page of the game

    // Called with the page's root object once it is built, so the game can add its own art.
    std::function<void(Object& page, const AdPage& advert)> decorate;

    void Present(const AdPage& page, Done done) override;
};
