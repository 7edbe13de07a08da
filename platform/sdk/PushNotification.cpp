/*
 * Checks a posted JSON request and copies out its text, delivery time and data, keeping the whole
 * request beside them.
 */
#include "platform/sdk/PushNotification.h"

#include "platform/core/Format.h"

std::optional<PushNotification> PushNotification::FromRequest(const nlohmann::json& request) {
    if (!request.is_object()) return std::nullopt;
    const auto contents = request.find("contents");
    const auto sendAfter = request.find("send_after");
    // The type checks run before each get, which would throw on a value that is not a string.
    if (contents == request.end() || !contents->is_object() || !contents->contains("en") ||
        !(*contents)["en"].is_string() || sendAfter == request.end() || !sendAfter->is_string() ||
        !Format::ParseUniversalFull(sendAfter->get<std::string>()))
        return std::nullopt;
    PushNotification n;
    n.request = request;
    n.text = (*contents)["en"].get<std::string>();
    n.sendAfter = sendAfter->get<std::string>();
    // Data of another type is ignored, leaving the empty object.
    if (const auto data = request.find("data"); data != request.end() && data->is_object()) n.data = *data;
    return n;
}
