#pragma once
#include <chrono>
#include <filesystem>
#include <vector>

#include "platform/sdk/PushNotification.h"

// The notifications posted on this machine and not yet delivered, kept in a small JSON file
// ("push-outbox.json" beside the profile) so that a reminder posted in one run can arrive in a
// later one. Every change is written at once (to a temporary file renamed over the old one, so a
// crash leaves either the old or the new list). A file that cannot be read as an outbox is moved
// aside as "<name>.damaged-YYYYMMDD-HHMMSS", with a warning, and a fresh outbox started; a file
// that cannot be written is logged and the outbox kept in memory for the run. Main thread only.
class PushOutbox {
public:
    static constexpr const char* kFileName = "push-outbox.json";

    // Loads `file`; an empty path keeps the outbox in memory only.
    explicit PushOutbox(std::filesystem::path file);

    const std::vector<PushNotification>& pending() const { return pending_; }
    // Adds one and saves; false when it could not be saved (it stays in memory all the same).
    bool Add(PushNotification notification);
    // Removes and returns, in posting order, those whose delivery time is not after `now`.
    std::vector<PushNotification> TakeDue(std::chrono::system_clock::time_point now);

private:
    void Load();
    bool Save();

    std::filesystem::path file_;
    std::vector<PushNotification> pending_;
};
