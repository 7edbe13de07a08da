/*
 * Accepts notification requests and sends them to a server or keeps them in a local outbox for a
 * later launch. Init moves the outbox entries already due into arrived_, and Pump hands them to
 * the handlers after running the queued answers. Only Init looks for due entries, so one that
 * falls due during a run waits for the next launch.
 */
#include "platform/sdk/StandInPushService.h"

#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"

// The outbox choice reads settings_, not the moved-from parameter, and relies on settings_ being
// declared before outbox_.
StandInPushService::StandInPushService(Settings settings, std::function<HttpClient&()> http,
                                       std::function<TimePoint()> now)
    : settings_(std::move(settings)),
      http_(std::move(http)),
      now_(std::move(now)),
      // With a server the outbox is not used: nothing is read or written beside the profile.
      outbox_(std::make_unique<PushOutbox>(settings_.serverUrl ? std::filesystem::path() : settings_.outboxFile)) {}

void StandInPushService::Log(const std::string& text) const {
    if (verbose_) ::Log::Info("Push service: " + text);
}

void StandInPushService::Init(const std::string& appId, const std::string& senderId) {
    if (initialised_) return;
    initialised_ = true;
    Log("started for " + appId + " (" + senderId + ")");
    arrived_ = outbox_->TakeDue(now_());
}

void StandInPushService::Later(std::function<void()> call, Trackable* owner) {
    due_.push_back(Due{std::move(call), owner != nullptr, Ref<Trackable>(owner)});
}

// The ids are read when Pump runs the callback, so a change made after asking is seen.
void StandInPushService::IdsAvailable(IdsCallback done, Trackable* owner) {
    Later([this, done = std::move(done)] { done(userId, pushToken); }, owner);
}

void StandInPushService::Post(const nlohmann::json& request, PostCallback done, Trackable* owner) {
    auto notification = PushNotification::FromRequest(request);
    if (!notification) {
        ::Log::Warning("Push service: a request without \"contents\".\"en\" or a \"send_after\" in the U form is refused");
        Later([done] { done(false); }, owner);
        return;
    }
    if (settings_.serverUrl) {
        HttpRequest post;
        post.url = *settings_.serverUrl;
        Ref<Trackable> ownerRef(owner);
        const bool hasOwner = owner != nullptr;
        // The answer comes through the HTTP client, not due_, so the owner check is repeated in
        // the callback. An accepted notification is recorded even if its owner has gone.
        http_().Post(post, request.dump(), "application/json",
                     [this, done, notification = *notification, ownerRef, hasOwner](const HttpResponse& response) {
                         if (response.ok) posted_.push_back(notification);
                         else ::Log::Warning("Push service: the server refused the request: " + response.error);
                         if (!hasOwner || ownerRef) done(response.ok);
                     });
        return;
    }
    // Saved in the same Pump that answers, so no run can end between the two.
    Later([this, done, notification = std::move(*notification)]() mutable {
        // Logged first, because the next line moves the notification away.
        Log("kept until " + notification.sendAfter + ": " + notification.text);
        done(outbox_->Add(std::move(notification)));
    }, owner);
}

void StandInPushService::Pump() {
    std::vector<Due> due;
    due.swap(due_);
    for (Due& d : due)
        if (!d.hasOwner || d.owner) d.call();
    // Without an opened handler the arrivals wait here for a later Pump.
    if (!arrived_.empty() && opened_) {
        std::vector<PushNotification> arrived;
        // Emptied before any handler runs, so a handler that calls Pump cannot deliver them twice.
        arrived.swap(arrived_);
        for (const PushNotification& n : arrived) {
            Log("delivered: " + n.text);
            // Recorded before the handlers, so a clear made inside one covers this notification
            // too.
            delivered_.push_back(n);
            if (received_) received_(n);
            opened_(n);
        }
    }
}
