/*
 * Starts one child process per link and holds its pid until a later waitpid collects it.
 */
#include "platform/app/DesktopUrlOpener.h"

#include <algorithm>
#include <cstring>

#include <spawn.h>
#include <sys/wait.h>

#include "platform/core/Log.h"

extern char** environ;

DesktopUrlOpener::~DesktopUrlOpener() { Reap(); }

bool DesktopUrlOpener::Launch(const std::string& url) {
    Reap();
    // argv needs writable characters, so both strings are copied; neither program_ nor url is
    // handed out.
    std::string program = program_, link = url;
    char* argv[] = {program.data(), link.data(), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (failed != 0) {
        Log::Warning("Cannot start " + program_ + " for " + url + ": " + std::strerror(failed));
        return false;
    }
    running_.push_back(pid);
    Log::Info("Link opened with " + program_ + ": " + url);
    return true;
}

void DesktopUrlOpener::Reap() {
    // With WNOHANG, waitpid gives 0 for a child still running, which stays listed; a finished
    // child or an error drops the entry.
    running_.erase(std::remove_if(running_.begin(), running_.end(),
                                  [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }),
                   running_.end());
}
