#pragma once
#include <chrono>
#include <cstddef>
#include <string>

// One GET of an http, https or file address, with the limits it runs under.
struct HttpRequest {
    static constexpr std::size_t kTextLimit = 256 * 1024;          // configuration files
    static constexpr std::size_t kPictureLimit = 4 * 1024 * 1024;  // advert pictures

    std::string url;
    // A body that grows past this many bytes is aborted and reported as a failure.
    std::size_t maxBodyBytes = kTextLimit;
    // Time to resolve the host and connect; then the time for the whole request, redirects included.
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds totalTimeout{15000};
    // Redirects followed (http and https only); one more is a failure.
    int maxRedirects = 5;
};
