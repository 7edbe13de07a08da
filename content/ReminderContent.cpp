/*
 * Holds two fixed tables: reminder texts with their rewards, and push application ids keyed by
 * game category.
 */
#include "content/ReminderContent.h"

std::span<const ReminderContent::Reminder> ReminderContent::Reminders() {
    using R = NotificationController::RewardType;
    // Static, because the returned span only points at these rows. The first gift's 100 appears in
    // both text and field, so change them together.
    static const Reminder table[] = {
        {"Your rickshaw misses you! Come back for 100 free coins.", R::Coins, 100},
        {"The rally is waiting: new rivals are on the track.", R::None, 0},
        {"Beat your best lap today and climb the career!", R::None, 0},
        {"Fresh paint and rims are waiting in the garage.", R::None, 0},
    };
    return table;
}

std::map<AdManager::GameCategory, std::string> ReminderContent::BuiltInAppIDs() {
    using C = AdManager::GameCategory;
    const std::string shared = "rr-push-arcade";
    // Built afresh on each call, so a caller may alter its map freely.
    return {
        {C::Driving, "rr-push-driving"}, {C::Simulation, "rr-push-simulation"}, {C::Action, shared},
        {C::Racing, "rr-push-racing"},   {C::Casual, "rr-push-casual"},         {C::Tapping, shared},
        {C::Match3, "rr-push-match3"},   {C::Other, shared},
    };
}
