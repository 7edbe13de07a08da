/*
 * Declares the live services' command-line options and turns their text into settings. Declare
 * must run on the same CommandLine before it parses, and Read follows the parse. Each option is
 * checked and stored in turn, so an option that was not given leaves its field alone, and a false
 * return may leave earlier ones already written to out.
 */
#include "platform/app/ServiceOptions.h"

#include <charconv>

#include "platform/app/CommandLine.h"
#include "platform/core/Format.h"
#include "platform/net/Url.h"

void ServiceOptions::Declare(CommandLine& commandLine) {
    commandLine.AddOption("ads-fill", "A,B,C", "fill rates 0..1 of the stand-in ad networks 1, 2 and 3 (default 1,1,1)");
    commandLine.AddOption("config-url", "BASE",
                          "base address of the remote configuration (http, https or file), or none (default: the built-in files)");
    commandLine.AddOption("push-url", "URL",
                          "post the reminder notifications to this http or https address (default: keep them in a local outbox beside the profile)");
    commandLine.AddOption("now", "TIME",
                          "run with the wall clock standing at TIME, in UTC, like 2027-01-04T10:00:00Z (default: the system's clock)");
}

bool ServiceOptions::Read(const CommandLine& commandLine, ServiceOptions& out, std::string& error) {
    if (const auto text = commandLine.Value("ads-fill")) {
        std::array<double, 3> rates{};
        const char* at = text->data();
        const char* end = at + text->size();
        bool good = true;
        for (size_t i = 0; i < rates.size() && good; ++i) {
            // Stops at the first character that is not part of the number; the range test also
            // turns down a parsed NaN, since its comparisons are false.
            const auto [next, ec] = std::from_chars(at, end, rates[i]);
            good = ec == std::errc() && next != at && rates[i] >= 0 && rates[i] <= 1;
            at = next;
            // Steps over the comma after the first two numbers: "0.5,1,0" ends exactly at end,
            // while "1,1" fails here for want of a second comma.
            if (good && i + 1 < rates.size()) good = at != end && *at++ == ',';
        }
        // Text left over is an error too: "1,1,1,1" reads three rates and stops at ",1".
        if (!good || at != end) {
            error = "option '--ads-fill' needs three numbers from 0 to 1 joined by commas (networks 1, 2 and 3), not '" +
                    *text + "'";
            return false;
        }
        out.adsFill = rates;
    }
    if (const auto base = commandLine.Value("config-url")) {
        if (*base != "none" && !Url::IsSupported(*base)) {
            error = "option '--config-url' needs an http, https or file address, or none, not '" + *base + "'";
            return false;
        }
        out.configUrl = *base;
    }
    if (const auto url = commandLine.Value("push-url")) {
        const auto scheme = Url::Scheme(*url);
        // The scheme is tested on its own, so a file address, which '--config-url' may take, is
        // refused here.
        if ((scheme != "http" && scheme != "https") || !Url::IsSupported(*url) || !Url::Host(*url)) {
            error = "option '--push-url' needs an http or https address, not '" + *url + "'";
            return false;
        }
        out.pushUrl = *url;
    }
    if (const auto text = commandLine.Value("now")) {
        const auto now = Format::ParseIsoUtc(*text);
        if (!now) {
            error = "option '--now' needs a time in UTC written like 2027-01-04T10:00:00Z, not '" + *text + "'";
            return false;
        }
        out.now = *now;
    }
    return true;
}
