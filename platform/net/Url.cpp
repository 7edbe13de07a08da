/*
 * Reads and joins addresses with libcurl's URL parser. Each public function parses its text afresh
 * into a handle that frees itself, copies the parts it needs into strings and lower-cases schemes
 * and hosts before comparing them. Nothing is kept between calls, and a text that does not parse
 * gives nothing or false. IsLoopback builds on Host, while Resolve lets the base's own handle work
 * out the new address and judges the outcome afterwards.
 */
#include "platform/net/Url.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>

namespace {
struct UrlHandleDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlHandleDeleter>;

// Parses an absolute address; null when it is not one. Schemes curl does not know are accepted
// here (CURLU_NON_SUPPORT_SCHEME), so a refusal can name them.
UrlHandle ParseAbsolute(std::string_view url) {
    // A null handle means curl ran out of memory; callers see that just like an address that does
    // not parse.
    UrlHandle handle(curl_url());
    if (!handle) return nullptr;
    // curl needs a terminating zero, which a string_view does not promise.
    const std::string text(url);
    if (curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) return nullptr;
    return handle;
}

std::optional<std::string> Part(CURLU* handle, CURLUPart part) {
    char* value = nullptr;
    // curl reports an absent part as an error code, so that ends here as nothing. A part that is
    // found is curl's allocation and must go back through curl_free once copied.
    if (curl_url_get(handle, part, &value, 0) != CURLUE_OK || !value) return std::nullopt;
    std::string out(value);
    curl_free(value);
    return out;
}

std::string Lower(std::string text) {
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char above 127 may be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsSupportedScheme(const std::string& scheme) { return scheme == "http" || scheme == "https" || scheme == "file"; }
}  // namespace

std::optional<std::string> Url::Scheme(std::string_view url) {
    const UrlHandle handle = ParseAbsolute(url);
    if (!handle) return std::nullopt;
    const auto scheme = Part(handle.get(), CURLUPART_SCHEME);
    if (!scheme) return std::nullopt;
    return Lower(*scheme);
}

std::optional<std::string> Url::Host(std::string_view url) {
    const UrlHandle handle = ParseAbsolute(url);
    if (!handle) return std::nullopt;
    const auto scheme = Part(handle.get(), CURLUPART_SCHEME);
    // A file address has no host here, even when one is written in it.
    if (!scheme || (Lower(*scheme) != "http" && Lower(*scheme) != "https")) return std::nullopt;
    auto host = Part(handle.get(), CURLUPART_HOST);
    if (!host) return std::nullopt;
    // curl hands back an IPv6 literal in brackets: "[::1]" becomes "::1", the form IsLoopback
    // compares with.
    if (host->size() >= 2 && host->front() == '[' && host->back() == ']') host = host->substr(1, host->size() - 2);
    return Lower(*host);
}

bool Url::IsSupported(std::string_view url) {
    const auto scheme = Scheme(url);
    return scheme && IsSupportedScheme(*scheme);
}

bool Url::IsLoopback(std::string_view url) {
    const auto host = Host(url);
    if (!host) return false;
    if (*host == "localhost" || *host == "::1") return true;
    // 127.x.y.z in dotted-decimal form only: curl has already normalised the other IPv4 spellings.
    std::array<int, 4> octets{};
    int parts = 0, value = -1;
    // The added dot closes the last number, so all four are stored by the same branch.
    for (const char c : *host + ".") {
        if (c == '.') {
            // A value of -1 means no digit since the last dot, so "127..1" fails. The parts test
            // stops a fifth number before it is written past the array.
            if (value < 0 || value > 255 || parts == 4) return false;
            octets[static_cast<size_t>(parts++)] = value;
            value = -1;
        } else if (c >= '0' && c <= '9') {
            // Testing the range after each digit also prevents overflow: value is at most 255
            // before a step, so at most 2559 after it.
            value = (value < 0 ? 0 : value * 10) + (c - '0');
            if (value > 255) return false;
        } else {
            return false;
        }
    }
    return parts == 4 && octets[0] == 127;
}

std::optional<std::string> Url::Resolve(std::string_view base, std::string_view reference, std::string& error) {
    const UrlHandle handle = ParseAbsolute(base);
    const auto baseScheme = handle ? Part(handle.get(), CURLUPART_SCHEME) : std::nullopt;
    if (!baseScheme) {
        error = "the base address '" + std::string(base) + "' is not an absolute address";
        return std::nullopt;
    }
    // Setting a URL on a handle that holds one resolves it against that one, as a browser does.
    const std::string text(reference);
    if (text.empty() || curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        error = "'" + text + "' is not an address";
        return std::nullopt;
    }
    // Read again, since an absolute reference replaces the base's scheme in the handle; baseScheme
    // is a copy and still holds the old one.
    const auto scheme = Part(handle.get(), CURLUPART_SCHEME);
    auto resolved = Part(handle.get(), CURLUPART_URL);
    if (!scheme || !resolved) {
        error = "'" + text + "' is not an address";
        return std::nullopt;
    }
    if (!IsSupportedScheme(Lower(*scheme))) {
        error = "the address '" + *resolved + "' uses " + *scheme + ", which the game does not fetch";
        return std::nullopt;
    }
    // Only the step from http or https to file is refused; a file base may lead to any of the
    // three schemes.
    if (Lower(*scheme) == "file" && Lower(*baseScheme) != "file") {
        error = "the local address '" + *resolved + "' is refused: it came from the remote file " + std::string(base);
        return std::nullopt;
    }
    return resolved;
}
