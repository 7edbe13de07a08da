#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/sdk/AdPage.h"
#include "platform/sdk/AdPresenter.h"

class Button;
class Text;

// The running part of WidgetAdPresenter's page, on its root object: counts real time (adverts
// run while the game is paused), shows the countdown, offers Close once an interstitial may be
// closed and Skip during a rewarded video, and ends the page: it destroys the page, then reports
// the outcome once. A page destroyed from outside (the engine shutting down) reports nothing.
class AdvertPage : public Component {
public:
    AdPage page;
    AdPresenter::Done done;
    Ref<Text> countdown;
    Ref<Button> closeButton;
    Ref<Button> skipButton;

    void End(AdOutcome outcome);

    void Start() override { Refresh(); }
    void Update() override;

private:
    void Refresh();

    float elapsed_ = 0;  // real seconds since the page came up
    bool ended_ = false;
};
