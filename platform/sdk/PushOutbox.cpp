/*
 * Keeps waiting notifications in memory and mirrors them to a JSON file. The constructor loads
 * that file, and both Add and a TakeDue that removed something rewrite it whole through Save. With
 * an empty path nothing is read or written, and the list lives only as long as the object.
 */
#include "platform/sdk/PushOutbox.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/Format.h"
#include "platform/core/KeptAside.h"
#include "platform/core/Log.h"

namespace {
using KeptAside::Quoted;

// Why the text is not an outbox; empty when it is one (then `out` holds its notifications).
std::string Read(const std::string& text, std::vector<PushNotification>& out) {
    // With exceptions off, bad JSON comes back as a discarded value.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) return "not JSON";
    if (!root.is_object() || !root.contains("notifications") || !root["notifications"].is_array())
        return "no notifications list";
    for (const auto& request : root["notifications"]) {
        auto notification = PushNotification::FromRequest(request);
        // One bad entry refuses the whole file, though earlier entries are already in out; Load
        // clears them.
        if (!notification) return "a notification without text or delivery time";
        out.push_back(std::move(*notification));
    }
    return {};
}
}  // namespace

PushOutbox::PushOutbox(std::filesystem::path file) : file_(std::move(file)) {
    if (!file_.empty()) Load();
}

void PushOutbox::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // An empty file opens normally and is then refused as not JSON.
    const std::string reason = in ? Read(bytes.str(), pending_) : "cannot be read";
    if (reason.empty()) return;
    pending_.clear();
    const std::filesystem::path kept = KeptAside::FileName(file_);
    // Moving the damaged file away keeps the next Save from overwriting it.
    std::filesystem::rename(file_, kept, ec);
    if (ec)
        Log::Warning("Push outbox: " + Quoted(file_) + " is damaged (" + reason + ") and could not be moved aside (" +
                     ec.message() + "); starting with an empty outbox");
    else
        Log::Warning("Push outbox: " + Quoted(file_) + " was damaged (" + reason + "); kept it as " + Quoted(kept) +
                     " and started a fresh outbox");
}

bool PushOutbox::Add(PushNotification notification) {
    pending_.push_back(std::move(notification));
    return Save();
}

std::vector<PushNotification> PushOutbox::TakeDue(std::chrono::system_clock::time_point now) {
    std::vector<PushNotification> due, later;
    // A time equal to now counts as due, and both lists keep the order of adding. value() throws
    // unless sendAfter parses, which FromRequest has checked.
    for (auto& n : pending_) (Format::ParseUniversalFull(n.sendAfter).value() <= now ? due : later).push_back(std::move(n));
    pending_ = std::move(later);
    if (!due.empty()) Save();
    return due;
}

bool PushOutbox::Save() {
    if (file_.empty()) return true;
    nlohmann::json list = nlohmann::json::array();
    // The request alone is stored, since FromRequest rebuilds the other fields from it on loading.
    for (const auto& n : pending_) list.push_back(n.request);
    const std::filesystem::path temporary = file_.string() + ".new";
    {
        // Writing to a second file leaves the old outbox whole if this fails. The block closes the
        // stream before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << nlohmann::json{{"notifications", list}}.dump(2) << "\n";
        if (!out.flush()) {
            Log::Warning("Push outbox: cannot write " + Quoted(temporary) + "; the outbox is kept for this run only");
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file_, ec);
    if (ec) {
        Log::Warning("Push outbox: cannot replace " + Quoted(file_) + " (" + ec.message() +
                     "); the outbox is kept for this run only");
        return false;
    }
    return true;
}
