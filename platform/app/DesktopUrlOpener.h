#pragma once
#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/app/UrlOpener.h"

// Hands a checked link to the desktop's URL opener: the program is started directly (no shell)
// with the link as its one argument, and the game does not wait for it. Finished openers are
// reaped at the next link and when this object goes.
class DesktopUrlOpener : public UrlOpener {
public:
    explicit DesktopUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    ~DesktopUrlOpener() override;
    DesktopUrlOpener(const DesktopUrlOpener&) = delete;
    DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;

protected:
    bool Launch(const std::string& url) override;

private:
    void Reap();
    std::string program_;  // looked up on PATH
    std::vector<pid_t> running_;
};
