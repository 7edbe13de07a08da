#pragma once
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/sdk/PushNotification.h"
#include "services/AdManager.h"

// Keeps a short queue of reminder notifications scheduled ahead on the push service: at every
// launch it works out how many of its reminders are still pending and posts the missing ones, one
// `duration` apart, cycling through its texts. A reminder may carry coins, paid when the game is
// opened from it. The schedule lives in the profile ("NotificationTime", "LastUsedNotificationID").
class NotificationController : public Component {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    // Values 2 to 4 belong to offers this game does not make; they would be read as None.
    enum class RewardType { None = 0, Coins = 1 };

    static inline Ref<NotificationController> instance;

    // The reminders, same index in each list (scene data).
    std::vector<std::string> LocalNotifications;
    std::vector<RewardType> RewardTypeList;
    std::vector<int> RewardCoins;
    int duration = 48;  // hours between reminders
    // From the remote configuration; empty: the built-in ids below.
    std::string OneSignalAppID;
    std::string GoogleProjectID;
    // The built-in push application id of each game category, and the sender project id.
    std::map<AdManager::GameCategory, std::string> BuiltInAppIDs;
    std::string BuiltInProjectID;

    int NotificationIndex = 0;
    static inline TimePoint lasttime{}, currentTime{};
    TimePoint nextTime{};
    int NoOfNotificationsToSet = 0;
    int TotalNotivationsCount = 1;

    void Awake() override { instance = this; }
    void Start() override;
    // Shows and pays, once the title page is up, the reminders the game was opened from.
    void Update() override;

    void initOneSignalLocally();
    void initOneSignalWithDisID(const std::string& appID, const std::string& googleId);
    void GetTimeNSetNotification();
    void SetNotification(int NotificationsCount);
    void GoToNextNotification();
    void HandleNotificationOpened(const PushNotification& result);
    void HandleNotificationReceived(const PushNotification& notification);

    // A chain of posts is under way.
    bool posting() const { return postsRunning_ > 0; }

private:
    void OnIds(int NotificationsCount, const std::string& userId, const std::string& pushToken);
    void OnPosted(int NotificationsCount, bool success);
    RewardType RewardAt(int index) const;
    static void StoreLastTime();

    int postsRunning_ = 0;
    std::vector<PushNotification> openedFrom_;
};
