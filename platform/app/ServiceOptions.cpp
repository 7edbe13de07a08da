/*
 * Registers two option names and turns their text into settings. Read takes the options in turn
 * and writes a field of out only after that option's text has passed, so an absent or bad value
 * leaves its field as it was.
 */
#include "platform/app/ServiceOptions.h"

#include <charconv>

#include "platform/app/CommandLine.h"
#include "platform/net/Url.h"

void ServiceOptions::Declare(CommandLine& commandLine) {
    commandLine.AddOption("ads-fill", "A,B,C", "fill rates 0..1 of the stand-in ad networks 1, 2 and 3 (default 1,1,1)");
    commandLine.AddOption("config-url", "BASE",
                          "base address of the remote configuration (http, https or file), or none (default: the built-in files)");
}

bool ServiceOptions::Read(const CommandLine& commandLine, ServiceOptions& out, std::string& error) {
    if (const auto text = commandLine.Value("ads-fill")) {
        std::array<double, 3> rates{};
        const char* at = text->data();
        const char* end = at + text->size();
        bool good = true;
        for (size_t i = 0; i < rates.size() && good; ++i) {
            // "0.5,1,0" gives 0.5 and stops at the comma, which the last line of the loop steps
            // over. "0.5,1" fails there because no comma follows the second number.
            const auto [next, ec] = std::from_chars(at, end, rates[i]);
            // A NaN fails both comparisons, so it is refused too.
            good = ec == std::errc() && next != at && rates[i] >= 0 && rates[i] <= 1;
            at = next;
            if (good && i + 1 < rates.size()) good = at != end && *at++ == ',';
        }
        // Text left after the third number, as in "1,1,1x", is refused.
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
    return true;
}
