#pragma once
#include <map>
#include <span>
#include <string>

#include "services/AdManager.h"
#include "services/NotificationController.h"

// The reminder notifications this game schedules, in the order they are used, with their gifts;
// and the push service's built-in ids (used while the configuration names none).
class ReminderContent {
public:
    struct Reminder {
        const char* text;
        NotificationController::RewardType reward;
        int coins;
    };
    static std::span<const Reminder> Reminders();

    // The application id of each game category (Action, Tapping and Other share one).
    static std::map<AdManager::GameCategory, std::string> BuiltInAppIDs();
    static constexpr const char* kBuiltInProjectID = "rickshaw-rally-sender";
};
