#include "services/ExitPopUp.h"

#include "common/BackKeyRouter.h"
#include "common/SlideTween.h"
#include "platform/app/Application.h"
#include "platform/ui/Button.h"

void ExitPopUp::Awake() {
    instance = this;
    if (ExitInNoNet) ExitInNoNet->SetActive(false);
    // Back while the prompt is up closes it (the router's open pages come first).
    BackKeyRouter::RegisterPage(*this, [this] { return isNativeExtiOpened; }, [this] { NoClick(); });
    BackKeyRouter::SetQuitPrompt(*this, [this] { OnBackKey(); });
}

void ExitPopUp::Update() { BackKeyRouter::Poll(); }

void ExitPopUp::OnBackKey() {
    // The phone hands the key to its web view's exit page first; the desktop has no web view,
    // so its own prompt asks.
    if (isNativeExtiOpened) {
        NoClick();
        return;
    }
    if (ExitInNoNet) ExitInNoNet->SetActive(true);
    SlideTween::In(PopUp, popUpRest_, SlideTween::kAbove, 0.4f, 0);
    if (YesBtn) SlideTween::Grow(Ref<Object>(&YesBtn->gameObject()), 0, 0.5f, 0.4f);
    if (NoBtn) SlideTween::Grow(Ref<Object>(&NoBtn->gameObject()), 0, 0.5f, 0.5f);
    isNativeExtiOpened = true;
}

void ExitPopUp::YesClick() { Application::Quit(); }

void ExitPopUp::NoClick() {
    if (ExitInNoNet) ExitInNoNet->SetActive(false);
    isNativeExtiOpened = false;
}
