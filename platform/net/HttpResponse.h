#pragma once
#include <string>

// What became of an HttpRequest, handed to its callback on the main thread.
struct HttpResponse {
    // The whole body arrived: an http(s) status 200..299, or a file that was read.
    bool ok = false;
    // The http(s) status of the last response; 0 for file addresses and when no response came.
    long status = 0;
    // The bytes that arrived: the whole body when ok, else whatever came before the failure.
    std::string body;
    // The address the body came from, after redirects.
    std::string finalUrl;
    // Why it failed, in words ("HTTP 404", "Connection refused", ...); empty when ok.
    std::string error;
};
