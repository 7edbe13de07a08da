#pragma once
#include <string>

// Opens web links for the game (a store page, a social page, an advert's target). Only absolute
// http and https addresses with a host are opened; anything else (another scheme, a relative
// text, spaces or control characters) is refused and logged, whoever asked. The base class opens
// nothing: it is what headless runs and tools get. A desktop run uses DesktopUrlOpener; tests put
// in one that records what it was asked.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // True when the link was handed to the system.
    bool Open(const std::string& url);
    static bool IsOpenable(const std::string& url);

protected:
    // Called with a link that passed the check.
    virtual bool Launch(const std::string& url);
};
