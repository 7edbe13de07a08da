/*
 * Checks a link's characters, then its scheme and host, before the virtual Launch decides what
 * Open returns.
 */
#include "platform/app/UrlOpener.h"

#include "platform/core/Log.h"
#include "platform/net/Url.h"

bool UrlOpener::IsOpenable(const std::string& url) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and so refused.
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    const auto scheme = Url::Scheme(url);
    if (!scheme || (*scheme != "http" && *scheme != "https")) return false;
    const auto host = Url::Host(url);
    return host && !host->empty();
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsOpenable(url)) {
        Log::Warning("Link refused (only http and https links open): " + url);
        return false;
    }
    return Launch(url);
}

bool UrlOpener::Launch(const std::string& url) {
    Log::Info("Link not opened (no browser in this run): " + url);
    // Open therefore returns false here even for a link that passed.
    return false;
}
