/*
 * Plays the boot scene frame by frame at real-time pace, then writes one JSON object with the
 * state the services have reached. The run loop polls three conditions between frames: the
 * configuration sequences, the boot's decision and the reminders' posts. When they all hold, or
 * time is up, no further frame is stepped, so the whole report describes the same moment. The
 * helpers each turn one service into JSON or answer one of the conditions, reading the services
 * through their singletons or the engine.
 */
#include "scenes/ServicesDump.h"

#include <chrono>
#include <ostream>
#include <thread>

#include <nlohmann/json.hpp>

#include "common/SceneNames.h"
#include "platform/app/Engine.h"
#include "platform/core/Object.h"
#include "platform/sdk/GameServices.h"
#include "services/AdManager.h"
#include "services/PlayServicesController.h"
#include "platform/sdk/StandInPushService.h"
#include "services/AdManager.h"
#include "services/NotificationController.h"
#include "services/WelcomeGiftPage.h"
#include "services/XMLReader.h"

namespace {
// Takes the values as they stand after the last frame. The default JSON object sorts its keys, so
// the order of the pairs here does not show in the output.
nlohmann::json Config(const AdManager& ads) {
    return {
        {"AllCommonUrl", ads.AllCommonUrl},
        {"MenuAdUrl", ads.MenuAdUrl},
        {"RatingPopInLevels", ads.RatingPopInLevels},
        {"SharingPopInLevels", ads.SharingPopInLevels},
        {"RateCoins", ads.RateCoins},
        {"ShareCoins", ads.ShareCoins},
        {"RotationAdsList", ads.RotationAdsList},
        {"RotationVideoAdsList", ads.RotationVideoAdsList},
        {"AdIndexAtRAdsList", ads.AdIndexAtRAdsList},
        {"AdIndexAtVideoRAdsList", ads.AdIndexAtVideoRAdsList},
        {"RateDesc", ads.RateDesc},
        {"ShareDesc", ads.ShareDesc},
        {"LcAdDelay", ads.LcAdDelay},
        {"LfAdDelay", ads.LfAdDelay},
        {"PreLfAdDelay", ads.PreLfAdDelay},
        {"LsAdDelay", ads.LsAdDelay},
        {"UpgradeAdDelay", ads.UpgradeAdDelay},
        {"AdDelay", ads.AdDelay},
        {"LastAdShownTime", ads.LastAdShownTime},
        {"ShareUrl", ads.ShareUrl},
        {"AdInPages", ads.AdInPages},
        {"MenuAdImgLink", ads.MenuAdImgLink},
        {"MenuAdLinkTo", ads.MenuAdLinkTo},
        {"MgLink", ads.MgLink},
        {"ExitLink", ads.ExitLink},
        {"MgImgLinkList", ads.MgImgLinkList},
        {"MgLinkToList", ads.MgLinkToList},
    };
}

nlohmann::json Pictures(const XMLReader& reader) {
    // Starting from an explicit array makes an empty list print as [] and not as null; the other
    // lists here do the same.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& p : reader.pictures) {
        nlohmann::json entry = {{"role", p.role}, {"url", p.url}, {"loaded", p.loaded}, {"reused", p.reused}};
        // An entry has either a size or an error, never both, so a consumer should test "loaded"
        // before reading either.
        if (p.loaded) {
            entry["width"] = p.width;
            entry["height"] = p.height;
        } else {
            entry["error"] = p.error;
        }
        list.push_back(entry);
    }
    return list;
}

nlohmann::json Leaderboard(const PlayServicesController& play) {
    nlohmann::json list = nlohmann::json::array();
    // Scores stay in the order the service returns them; no ranking or sorting happens here.
    for (const GameServices::Score& score : play.services()->LoadScores(play.LeaderboardId))
        list.push_back({{"name", score.name}, {"score", score.value}});
    return list;
}

nlohmann::json Achievements(const PlayServicesController& play) {
    nlohmann::json list = nlohmann::json::array();
    for (const GameServices::Achievement& achievement : play.services()->LoadAchievements())
        list.push_back({{"id", achievement.id}, {"progress", achievement.progress}});
    return list;
}

// Each reminder waiting in the outbox or posted to the server in this run.
nlohmann::json Notifications(const StandInPushService& push) {
    nlohmann::json list = nlohmann::json::array();
    const auto add = [&list](const PushNotification& n, const char* state) {
        // A reminder without a "coins" value is reported with null, which keeps it distinct from
        // one that offers 0 coins.
        const auto coins = n.data.find("coins");
        list.push_back({{"text", n.text},
                        {"coins", coins != n.data.end() ? *coins : nlohmann::json()},
                        {"send_after", n.sendAfter},
                        {"state", state}});
    };
    // Grouped by state, not by time: a posted reminder comes after the pending ones even if its
    // send_after is earlier.
    for (const auto& n : push.pending()) add(n, "pending");
    for (const auto& n : push.posted()) add(n, "posted");
    return list;
}

// The reminders' chain of posts has ended.
bool NotificationsPosted() {
    const NotificationController* notifications = NotificationController::instance.get();
    // No controller counts as finished; otherwise a boot without one would wait out the full time
    // limit.
    return !notifications || !notifications->posting();
}

// The boot has decided: the menu is on its way, or the welcome gift waits for the player.
bool Decided(const AdManager& ads) {
    const WelcomeGiftPage* gift = WelcomeGiftPage::instance.get();
    // The gift page has to be active, not merely exist, since a hidden page means nothing has been
    // decided yet.
    return ads.IsMenuLoaded || (gift && gift->gameObject().activeSelf());
}
}  // namespace

// Returns 0 once a report is written, and 2 without output if the boot scene fails to load or a
// needed service is absent.
int ServicesDump::Run(Engine& engine, std::ostream& out) {
    if (!engine.runtime().scenes().LoadSceneNow(SceneNames::Boot)) return 2;
    // Taken after the scene has loaded, so loading does not use up the time limit.
    const auto start = std::chrono::steady_clock::now();
    // Wake-up times are counted from the start, not from the previous frame, so one slow frame
    // does not delay the rest: the 60th frame ends its wait 1 s after the start, however long the
    // 59 before it took.
    const auto frame = std::chrono::duration<double>(1.0 / 60.0);
    for (std::uint64_t frames = 0;; ++frames) {
        const AdManager* ads = AdManager::instance.get();
        const XMLReader* reader = XMLReader::instance.get();
        if (!ads || !reader) return 2;
        const bool ended = reader->sequencesEnded() && Decided(*ads) && NotificationsPosted();
        // Running out of time is not a failure: the report is still printed, and its
        // "sequencesEnded" may then be false.
        if (ended || std::chrono::steady_clock::now() - start >= std::chrono::duration<double>(kMaxSeconds)) break;
        engine.Step();
        // The headless frames last 1/60 s each: keep them in step with the wall clock.
        std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame * (frames + 1)));
    }
    // Dereferencing is sound here because the loop breaks only after finding both singletons in
    // the same pass, with no frame stepped since.
    const AdManager& ads = *AdManager::instance.get();
    // The menu's opening time is null while the menu has not loaded. With the menu not loaded,
    // Decided can hold only through an active gift page, which is how "welcomeGiftShown" is
    // derived.
    nlohmann::json report = {
        {"config", Config(ads)},
        {"sessionCount", ads.SessionCount},
        {"networkReachable", ads.networkReachable},
        {"menuOpenedAfterSeconds", ads.IsMenuLoaded ? nlohmann::json(ads.menuOpenedAfterSeconds) : nlohmann::json()},
        {"welcomeGiftShown", !ads.IsMenuLoaded && Decided(ads)},
        {"sequencesEnded", XMLReader::instance->sequencesEnded()},
        {"pictures", Pictures(*XMLReader::instance.get())},
        {"notifications", Notifications(engine.push())},
    };
    // Without this controller the three keys are left out altogether, which differs from
    // "signedIn" being false.
    if (const PlayServicesController* play = PlayServicesController::instance.get()) {
        report["signedIn"] = play->services()->IsAuthenticated();
        report["leaderboard"] = Leaderboard(*play);
        report["achievements"] = Achievements(*play);
    }
    out << report.dump(2) << "\n";
    return 0;
}
