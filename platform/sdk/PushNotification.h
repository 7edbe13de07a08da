#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// One notification as the push service keeps and delivers it: the request it was posted with
// (see StandInPushService::Post) and the parts of it a receiver reads.
struct PushNotification {
    nlohmann::json request;
    // "contents"."en"; "data" (an object, empty when the request had none); "send_after" as written.
    std::string text;
    nlohmann::json data = nlohmann::json::object();
    std::string sendAfter;

    // Nothing when the request lacks a text or a delivery time in the "U" form.
    static std::optional<PushNotification> FromRequest(const nlohmann::json& request);
};
