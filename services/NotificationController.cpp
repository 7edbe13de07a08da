/*
 * Schedules reminders through a chain of asynchronous posts, made one after another.
 * GetTimeNSetNotification works out how many to post and from what time, SetNotification asks for
 * the device ids, OnIds builds and posts the request, and OnPosted starts the next round or stores
 * the time reached. lasttime, currentTime and NoOfNotificationsToSet carry the state between
 * callbacks, so nothing else may change them while posting() is true. Opened reminders take a
 * separate path: a handler queues them and Update shows and pays them on the main menu.
 */
#include "services/NotificationController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "common/SceneNames.h"
#include "platform/app/Engine.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/sdk/StandInPushService.h"
#include "platform/store/Prefs.h"
#include "profile/ProfileKeys.h"
#include "services/CallbacksController.h"
#include "services/WebViewController.h"

namespace {
// Null when no engine is running; callers test for it and then do nothing.
StandInPushService* Push() {
    Engine* engine = Engine::instance();
    return engine ? &engine->push() : nullptr;
}

// Whole seconds, as the stored text keeps them, so a stored time reads back the same instant.
NotificationController::TimePoint Now() {
    const Engine* engine = Engine::instance();
    const auto now = engine ? engine->WallClockNow() : std::chrono::system_clock::now();
    return std::chrono::floor<std::chrono::seconds>(now);
}

std::chrono::hours Hours(int hours) { return std::chrono::hours(hours); }

// The coins of a reminder's data: a whole positive number written in decimal, else nothing.
std::optional<int> Coins(const nlohmann::json& data) {
    const auto found = data.find("coins");
    if (found == data.end() || !found->is_string()) return std::nullopt;
    const std::string& text = found->get_ref<const std::string&>();
    int coins = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), coins);
    // The whole text must be used up: "200" gives 200, while "12a" stops early, "" fails to parse,
    // "-5" is not positive and a number too large for int sets ec.
    if (ec != std::errc() || end != text.data() + text.size() || coins <= 0) return std::nullopt;
    return coins;
}
}  // namespace

void NotificationController::Start() {
    if (StandInPushService* push = Push()) push->SetLogLevel(true);
}

// A configured application id brings its own project id with it, so the configured and built-in
// pairs are never mixed. A category without a built-in id passes an empty application id on.
void NotificationController::initOneSignalLocally() {
    if (!OneSignalAppID.empty()) {
        initOneSignalWithDisID(OneSignalAppID, GoogleProjectID);
        return;
    }
    const AdManager* ads = AdManager::instance.get();
    const auto found = ads ? BuiltInAppIDs.find(ads->Game_Category) : BuiltInAppIDs.end();
    initOneSignalWithDisID(found != BuiltInAppIDs.end() ? found->second : std::string(), BuiltInProjectID);
}

void NotificationController::initOneSignalWithDisID(const std::string& appID, const std::string& googleId) {
    StandInPushService* push = Push();
    // A second call stops here, so the handlers are set once and no second chain of posts starts
    // beside the first.
    if (!push || push->initialised()) return;
    push->Init(appID, googleId);
    Ref<NotificationController> self(this);
    push->SetReceivedHandler([self](const PushNotification& n) {
        if (self) self->HandleNotificationReceived(n);
    });
    // Launching the game after a reminder arrived is opening it: it is shown and paid once the
    // title page is up, not behind the boot's pages.
    push->SetOpenedHandler([self](const PushNotification& n) {
        if (self) self->openedFrom_.push_back(n);
    });
    Log::Info("----------- push service subscribed: " + std::string(push->pushToken.empty() ? "no" : "yes"));
    // Comes after Init because the chain asks the push service for its ids.
    GetTimeNSetNotification();
}

void NotificationController::GetTimeNSetNotification() {
    if (!Prefs::HasKey(ProfileKeys::firstTime)) {
        Prefs::SetString(ProfileKeys::firstTime, "false");
        NoOfNotificationsToSet = TotalNotivationsCount;
        lasttime = currentTime = Now();
        SetNotification(NoOfNotificationsToSet);
        // The chain answers from a later frame, so this never overwrites the time it reaches.
        StoreLastTime();
        return;
    }
    // From the second launch on, the stored time of the last posted reminder tells how much of the
    // queue is left.
    currentTime = Now();
    const auto stored = Format::ParseDateTimeDefaultUtc(Prefs::GetString(ProfileKeys::NotificationTime));
    if (!stored) Log::Warning("----------- no readable NotificationTime: the reminders are scheduled afresh");
    // An unreadable time becomes the present, so H is 0 below and the whole queue is posted again.
    lasttime = stored.value_or(currentTime);
    const double H = std::chrono::duration<double, std::ratio<3600>>(lasttime - currentTime).count();
    // Example with a duration of 48, a total of 3 and the last reminder 60 hours ahead: the
    // remainder is 12 and extraTime 36, and (144 - 60) / 48 gives 1 reminder to post. lasttime
    // becomes now + 48 * 2 - 36, which is 60 hours ahead again, so the new reminder falls at 108
    // hours.
    if (H / duration > 1) {
        const long long R = std::llrint(H);  // halves to even: the default rounding mode
        const int remainder = static_cast<int>(R % duration);
        const int extraTime = remainder != 0 ? duration - remainder : 0;
        NoOfNotificationsToSet = std::clamp(
            static_cast<int>((TotalNotivationsCount * duration - static_cast<long long>(H)) / duration), 0,
            TotalNotivationsCount);
        lasttime = currentTime + Hours(duration * (TotalNotivationsCount - NoOfNotificationsToSet)) - Hours(extraTime);
    } else if (H > 0) {
        return;  // a reminder is still pending within one period
    } else {
        // The last reminder's time has come or passed, so the full queue is counted from now.
        NoOfNotificationsToSet = TotalNotivationsCount;
        lasttime = currentTime = Now();
    }
    SetNotification(NoOfNotificationsToSet);
}

void NotificationController::SetNotification(int NotificationsCount) {
    StandInPushService* push = Push();
    // A full queue posts nothing: a post here would be a reminder beyond the queue whose time is
    // never stored, and every later launch would add another.
    if (!push || NotificationsCount <= 0) return;
    // Raised once per post and lowered on each way out of OnIds and OnPosted that ends the post; a
    // new return path there must lower it too, or posting() stays true.
    ++postsRunning_;
    Ref<NotificationController> self(this);
    push->IdsAvailable(
        [self, NotificationsCount](const std::string& userId, const std::string& pushToken) {
            if (self) self->OnIds(NotificationsCount, userId, pushToken);
        },
        this);
}

void NotificationController::OnIds(int NotificationsCount, const std::string& userId, const std::string& pushToken) {
    StandInPushService* push = Push();
    if (!push || pushToken.empty()) {
        Log::Warning("Error Device not recognised");
        // Past the chain's first post the reminders already posted must keep their time.
        if (NotificationsCount < NoOfNotificationsToSet) StoreLastTime();
        --postsRunning_;
        return;
    }
    // nextTime becomes lasttime only in OnPosted after success, so a failed post does not move the
    // schedule.
    nextTime = lasttime + Hours(duration);
    const auto A = nextTime - currentTime;
    NotificationIndex = Prefs::GetInt(ProfileKeys::LastUsedNotificationID, 0);
    // A stored index can be out of range if the list of texts has become shorter; it then starts
    // over at 0. The empty list is caught next, before anything is indexed.
    if (NotificationIndex < 0 || NotificationIndex >= static_cast<int>(LocalNotifications.size())) NotificationIndex = 0;
    if (LocalNotifications.empty()) {
        Log::Warning("----------- no reminder texts: nothing is posted");
        --postsRunning_;
        return;
    }

    nlohmann::json request = nlohmann::json::object();
    // RewardAt has also checked the index against RewardCoins. The amount is sent as a string
    // because Coins() accepts nothing else.
    if (RewardAt(NotificationIndex) == RewardType::Coins)
        request["data"] = {{"coins", std::to_string(RewardCoins[static_cast<size_t>(NotificationIndex)])}};
    request["contents"] = {{"en", LocalNotifications[static_cast<size_t>(NotificationIndex)]}};
    request["include_player_ids"] = nlohmann::json::array({userId});
    // A is the distance from currentTime, added to a fresh clock reading: on a fresh queue the
    // first post has A = 48 hours and the second 96.
    request["send_after"] = Format::UniversalFull(Now() + A);

    Ref<NotificationController> self(this);
    push->Post(
        request,
        [self, NotificationsCount](bool success) {
            if (self) self->OnPosted(NotificationsCount, success);
        },
        this);
}

void NotificationController::OnPosted(int NotificationsCount, bool success) {
    --postsRunning_;
    if (!success) {
        Log::Warning("Notification Falied to post");
        // lasttime is still that of the last successful post, so the next launch counts from there
        // and fills the gap. If the first post of a fresh queue fails, that is the starting time,
        // and the full queue is tried again.
        StoreLastTime();
        return;
    }
    GoToNextNotification();
    lasttime = nextTime;
    --NotificationsCount;
    // NotificationsCount is what remains, this post already taken off. The time is stored once,
    // when the chain ends.
    if (NotificationsCount > 0)
        SetNotification(NotificationsCount);
    else
        StoreLastTime();
}

// Saved after each successful post, because OnIds reads the index back from Prefs. With 3 texts
// the order is 0, 1, 2, 0.
void NotificationController::GoToNextNotification() {
    ++NotificationIndex;
    if (NotificationIndex < static_cast<int>(LocalNotifications.size())) {
        Prefs::SetInt(ProfileKeys::LastUsedNotificationID, NotificationIndex);
    } else {
        NotificationIndex = 0;
        Prefs::SetInt(ProfileKeys::LastUsedNotificationID, 0);
    }
}

// A reminder without coins pays nothing and is not an error. The notifications are cleared in
// either case.
void NotificationController::HandleNotificationOpened(const PushNotification& result) {
    if (result.data.contains("coins")) {
        if (const auto coins = Coins(result.data)) {
            if (CallbacksController* callbacks = CallbacksController::instance.get())
                callbacks->AddCoins(*coins, AdManager::RewardDescType::WatchVideo, AdManager::RewardType::Coins);
        } else {
            // Indexing const JSON needs the key to exist, which the contains test above ensures.
            Log::Warning("----------- reminder coins not understood, nothing paid: " + result.data["coins"].dump());
        }
    }
    if (StandInPushService* push = Push()) push->ClearAllNotifications();
}

void NotificationController::HandleNotificationReceived(const PushNotification& notification) {
    Log::Info("----------- notification received: " + notification.text);
}

void NotificationController::Update() {
    if (openedFrom_.empty()) return;
    Runtime* runtime = Runtime::current();
    if (!runtime || runtime->scenes().activeScene().name() != SceneNames::MainMenu) return;
    std::vector<PushNotification> opened;
    // The queue is emptied before the loop, so each reminder is handled once and one that arrives
    // meanwhile waits for a later frame.
    opened.swap(openedFrom_);
    for (const PushNotification& n : opened) {
        WebViewController::ShowToastMessage(n.text);
        HandleNotificationOpened(n);
    }
}

NotificationController::RewardType NotificationController::RewardAt(int index) const {
    // An index missing from either list counts as no reward, so the lists may be shorter than the
    // texts.
    const bool valid = index >= 0 && index < static_cast<int>(RewardTypeList.size()) &&
                       index < static_cast<int>(RewardCoins.size());
    return valid ? RewardTypeList[static_cast<size_t>(index)] : RewardType::None;
}

void NotificationController::StoreLastTime() {
    Prefs::SetString(ProfileKeys::NotificationTime, Format::DateTimeDefaultUtc(lasttime));
}
