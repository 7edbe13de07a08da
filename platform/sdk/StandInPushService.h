#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Ref.h"
#include "platform/sdk/PushNotification.h"
#include "platform/sdk/PushOutbox.h"

class HttpClient;

// The push-notification service as this desktop build has it. A game posts a notification for
// this device with a delivery time, and hears, on a later launch, of the notifications that
// arrived.
//
// The request is a JSON object with "contents" ({"en": text}), optionally "data" (an object of
// texts handed back on delivery), "include_player_ids" (the user ids to reach) and "send_after"
// (the delivery time in UTC, "dddd, dd MMMM yyyy HH:mm:ss", English names). With a server
// address the request is POSTed there as it is (success: a 2xx answer). Without one it is kept in
// the local outbox beside the profile (PushOutbox), and Init delivers every kept notification
// whose time has come: the desktop has no notification tray, so a notification is shown inside
// the game, and launching the game after it arrived counts as the player opening it (the
// "received" handler runs, then the "opened" one).
//
// Every callback runs from Pump (the engine calls it once a frame, on the main thread), never
// from inside the call that asked; a callback with an owner is skipped once the owner is gone.
class StandInPushService {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using IdsCallback = std::function<void(const std::string& userId, const std::string& pushToken)>;
    using PostCallback = std::function<void(bool success)>;
    using Handler = std::function<void(const PushNotification&)>;

    struct Settings {
        // Where requests are POSTed (http or https); nothing: the local outbox.
        std::optional<std::string> serverUrl;
        // The outbox file; empty: an outbox in memory (nothing survives the run).
        std::filesystem::path outboxFile;
    };

    // `http` is asked for the client only when a request goes to a server; `now` is the wall clock.
    StandInPushService(Settings settings, std::function<HttpClient&()> http, std::function<TimePoint()> now);

    // Verbose: every post and delivery is logged as an information line.
    void SetLogLevel(bool verbose) { verbose_ = verbose; }
    // Starts the service for the application; the first call counts, later ones are ignored.
    void Init(const std::string& appId, const std::string& senderId);
    bool initialised() const { return initialised_; }
    void SetReceivedHandler(Handler handler) { received_ = std::move(handler); }
    void SetOpenedHandler(Handler handler) { opened_ = std::move(handler); }

    // This device's ids; the push token is empty when the device has none (no notifications can
    // reach it).
    void IdsAvailable(IdsCallback done, Trackable* owner = nullptr);
    // Posts one request; done(false) when it is malformed, the server refuses it or does not
    // answer, or the outbox cannot take it.
    void Post(const nlohmann::json& request, PostCallback done, Trackable* owner = nullptr);
    // Removes the delivered notifications of this application from the (in-game) tray.
    void ClearAllNotifications() { delivered_.clear(); }

    // Waiting in the local outbox; posted to the server in this run; delivered in this run and
    // not cleared.
    const std::vector<PushNotification>& pending() const { return outbox_->pending(); }
    const std::vector<PushNotification>& posted() const { return posted_; }
    const std::vector<PushNotification>& delivered() const { return delivered_; }

    // The stand-in device's ids (tests clear the token to play a device that has none).
    std::string userId = "local-player";
    std::string pushToken = "local-device-token";

    void Pump();

private:
    struct Due {
        std::function<void()> call;
        bool hasOwner = false;
        Ref<Trackable> owner;
    };
    void Later(std::function<void()> call, Trackable* owner);
    void Log(const std::string& text) const;

    Settings settings_;
    std::function<HttpClient&()> http_;
    std::function<TimePoint()> now_;
    std::unique_ptr<PushOutbox> outbox_;
    bool initialised_ = false, verbose_ = false;
    Handler received_, opened_;
    std::vector<Due> due_;
    std::vector<PushNotification> arrived_;  // due at Init, handed to the handlers from Pump
    std::vector<PushNotification> posted_, delivered_;
};
