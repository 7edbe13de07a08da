/*
 * Shows toasts, opens links and stands in for sharing. The static calls work without an instance
 * too: a toast is then only logged and a store link is passed on unconverted. Every link goes
 * through OpenUrl, which converts it with DesktopAddress just before the engine opens it.
 */
#include "services/WebViewController.h"

#include <algorithm>
#include <cctype>

#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

void WebViewController::ShowToastMessage(const std::string& text) {
    Log::Info("Toast: " + text);
    if (WebViewController* self = instance.get()) self->Show(text);
}

// The store prefix followed by "com.some.game" becomes storePageBase + "com.some.game"; with "a&b"
// after the prefix, the link comes back unchanged.
std::string WebViewController::DesktopAddress(const std::string& url) {
    const std::string_view prefix = kStoreLinkPrefix;
    const WebViewController* self = instance.get();
    if (!self || self->storePageBase.empty() || !url.starts_with(prefix)) return url;
    const std::string package = url.substr(prefix.size());
    // A package identifier is letters, digits, '.' and '_'; anything else keeps the link as it
    // came, and the opener refuses it.
    const bool plain = !package.empty() && std::all_of(package.begin(), package.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '_';
    });
    return plain ? self->storePageBase + package : url;
}

void WebViewController::OpenUrl(const std::string& url) {
    if (url.empty()) return;
    Engine* engine = Engine::instance();
    if (!engine) {
        Log::Info("Link not opened (no engine): " + url);
        return;
    }
    engine->urlOpener().Open(DesktopAddress(url));
}

void WebViewController::OpenLink(const std::string& packageName) { OpenUrl(kStoreLinkPrefix + packageName); }

void WebViewController::FBShare(const std::string& url) {
    if (url.empty()) return;
    Engine* engine = Engine::instance();
    // With no engine, or when the copy fails, the toast shows the link itself so the player can
    // still read it.
    const bool copied = engine && engine->clipboard().SetText(url);
    ShowToastMessage(copied ? "Link copied to the clipboard" : "Share the game: " + url);
}

void WebViewController::shareIt(int descType) {
    Log::Info("Share (no share sheet on the desktop), kind " + std::to_string(descType));
}

// There is one toast at a time: a new one replaces the text and restarts the full kToastSeconds.
void WebViewController::Show(const std::string& text) {
    if (toastText) toastText->text = text;
    if (toastPanel) toastPanel->SetActive(true);
    shownFor_ = 0;
}

void WebViewController::Update() {
    if (!toastPanel || !toastPanel->activeSelf()) return;
    // Real time: a toast goes away also while the game is paused.
    shownFor_ += Time::unscaledDeltaTime();
    if (shownFor_ >= kToastSeconds) toastPanel->SetActive(false);
}
