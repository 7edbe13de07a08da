/*
 * Static calls log the request, and a toast is also forwarded to the instance, which draws it and
 * hides it again from Update. Without an instance a toast still reaches the log.
 */
#include "services/WebViewController.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

void WebViewController::ShowToastMessage(const std::string& text) {
    Log::Info("Toast: " + text);
    if (WebViewController* self = instance.get()) self->Show(text);
}

void WebViewController::OpenUrl(const std::string& url) {
    if (url.empty()) return;
    Log::Info("Open link (no browser in this build): " + url);
}

void WebViewController::FBShare(const std::string& url) { Log::Info("Share (no share sheet in this build): " + url); }

void WebViewController::shareIt(int descType) {
    Log::Info("Share (no share sheet in this build), kind " + std::to_string(descType));
}

void WebViewController::Show(const std::string& text) {
    if (toastText) toastText->text = text;
    if (toastPanel) toastPanel->SetActive(true);
    // Restarting the clock gives a replacing toast its full time: one shown 2.0 s after another
    // stays until 4.5 s, not 2.5 s.
    shownFor_ = 0;
}

void WebViewController::Update() {
    if (!toastPanel || !toastPanel->activeSelf()) return;
    // Real time: a toast goes away also while the game is paused.
    shownFor_ += Time::unscaledDeltaTime();
    if (shownFor_ >= kToastSeconds) toastPanel->SetActive(false);
}
