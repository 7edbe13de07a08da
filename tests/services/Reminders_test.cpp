// The reminder notifications through the game's boot: launches of one profile at set wall-clock
// times, the reminders kept in the local outbox or posted to a loopback server, and a reminder the
// game is opened from shown and paid on the title page.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include <nlohmann/json.hpp>

#include "common/SceneNames.h"
#include "content/ReminderContent.h"
#include "content/ServiceContent.h"
#include "platform/app/Engine.h"
#include "platform/app/HeadlessBackend.h"
#include "platform/core/Format.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/sdk/PushOutbox.h"
#include "platform/sdk/StandInPushService.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "profile/ProfileKeys.h"
#include "profile/StoreManager.h"
#include "scenes/BootSceneBuilder.h"
#include "services/CoinsAddedPopUp.h"
#include "services/NotificationController.h"
#include "services/WebViewController.h"
#include "services/XMLReader.h"
#include "tests/store/TempDirectory.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {
using namespace std::chrono;
using nlohmann::json;

const sys_seconds kStart = sys_days{year{2027} / January / 4} + hours{10};  // a Monday, 10:00 UTC

std::string U(sys_seconds time) { return Format::UniversalFull(time); }

struct LaunchSettings {
    std::string configUrl = ServiceContent::BuiltInServerBase();
    std::optional<std::string> pushUrl;
    // Runs after the boot scene is built, before the push service starts.
    std::function<void(Engine&)> beforeStart;
    // Runs before each frame of the launch.
    std::function<void(Engine&)> eachFrame;
};

class Reminders : public ::testing::Test {
protected:
    // One launch of the game on the shared profile with the wall clock at `now`: the boot scene
    // runs until the configuration has been read and the reminders' posts have ended.
    void Launch(sys_seconds now, const LaunchSettings& settings = {}) {
        engine.reset();
        engine = std::make_unique<Engine>(std::make_unique<HeadlessBackend>(), KeyValueStore::Open(dir));
        SceneManager& scenes = engine->runtime().scenes();
        scenes.Register(SceneNames::Boot, [](Scene& scene) { BootSceneBuilder::Build(scene); });
        scenes.Register(SceneNames::MainMenu, [](Scene&) {});
        engine->serviceOptions().configUrl = settings.configUrl;
        engine->serviceOptions().pushUrl = settings.pushUrl;
        engine->serviceOptions().now = now;
        ASSERT_TRUE(scenes.LoadSceneNow(SceneNames::Boot));
        if (settings.beforeStart) settings.beforeStart(*engine);
        ASSERT_TRUE(RunUntil([&] {
            if (settings.eachFrame) settings.eachFrame(*engine);
            const XMLReader* reader = XMLReader::instance.get();
            const NotificationController* n = NotificationController::instance.get();
            return reader && reader->sequencesEnded() && n && !n->posting();
        }));
    }
    // A profile whose player took the welcome gift and whose reminders are all far ahead.
    void ReturningPlayer() {
        engine.reset();
        auto store = KeyValueStore::Open(dir);
        store->SetString(ProfileKeys::IsGotWelcomeGift, "true");
        store->SetString(ProfileKeys::firstTime, "false");
        store->SetString(ProfileKeys::NotificationTime, Format::DateTimeDefaultUtc(kStart + hours{30}));
    }
    // A returning player reaches the title page.
    void ReachTitlePage() {
        ASSERT_TRUE(RunUntil([&] { return engine->runtime().scenes().activeScene().name() == SceneNames::MainMenu; }));
        RunFrames(2);
    }
    bool RunUntil(const std::function<bool()>& done, double seconds = 20) {
        const auto until = steady_clock::now() + duration<double>(seconds);
        while (!done()) {
            if (steady_clock::now() > until) return false;
            engine->Step();
            std::this_thread::sleep_for(milliseconds(1));
        }
        return true;
    }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) engine->Step();
    }

    StandInPushService& push() { return engine->push(); }
    std::filesystem::path outboxFile() const { return dir / PushOutbox::kFileName; }
    json OutboxOnDisk() const {
        std::ifstream in(outboxFile());
        return json::parse(in, nullptr, false);
    }
    void WriteOutbox(const std::string& text) const {
        std::filesystem::create_directories(dir);
        std::ofstream(outboxFile(), std::ios::binary) << text;
    }
    std::string StoredTime() const { return Prefs::GetString(ProfileKeys::NotificationTime); }
    bool PopUpShowing() const {
        const CoinsAddedPopUp* popUp = CoinsAddedPopUp::instance.get();
        return popUp && popUp->gameObject().activeSelf();
    }
    std::string Toast() const {
        const WebViewController* web = WebViewController::instance.get();
        return web && web->toastPanel && web->toastPanel->activeSelf() ? web->toastText->text : "";
    }

    TempDirectory profile;
    std::filesystem::path dir = profile.path();  // the profile folder of the launches
    std::unique_ptr<Engine> engine;
};

json Reminder(const std::string& text, sys_seconds sendAfter, std::optional<json> data = std::nullopt) {
    json request = {{"contents", {{"en", text}}}, {"include_player_ids", {"local-player"}}, {"send_after", U(sendAfter)}};
    if (data) request["data"] = *data;
    return request;
}
}  // namespace

TEST_F(Reminders, FirstLaunchThenRelaunchesTenAndFiftyHoursLater) {
    // First launch: one reminder, two days ahead, with the first text and its coins.
    Launch(kStart);
    ASSERT_EQ(push().pending().size(), 1u);
    const PushNotification first = push().pending()[0];
    EXPECT_EQ(first.sendAfter, U(kStart + hours{48}));
    EXPECT_EQ(first.sendAfter, "Wednesday, 06 January 2027 10:00:00");
    EXPECT_EQ(first.data, json({{"coins", "100"}}));
    EXPECT_EQ(first.request["include_player_ids"], json({"local-player"}));
    EXPECT_EQ(Prefs::GetString(ProfileKeys::firstTime), "false");
    EXPECT_EQ(StoredTime(), "01/06/2027 10:00:00");
    EXPECT_EQ(Format::ParseDateTimeDefaultUtc(StoredTime()), kStart + hours{48}) << "reads back exactly";
    EXPECT_EQ(Prefs::GetInt(ProfileKeys::LastUsedNotificationID), 1);
    ASSERT_EQ(OutboxOnDisk()["notifications"].size(), 1u);

    // 10 h later the reminder is still 38 h ahead: nothing is posted, nothing arrives.
    Prefs::SetString(ProfileKeys::IsGotWelcomeGift, "true");  // the welcome gift was claimed
    Launch(kStart + hours{10});
    EXPECT_EQ(push().pending().size(), 1u);
    EXPECT_TRUE(push().delivered().empty());
    EXPECT_EQ(StoredTime(), "01/06/2027 10:00:00");
    EXPECT_EQ(Prefs::GetInt(ProfileKeys::LastUsedNotificationID), 1);

    // 50 h later it has arrived: the game was opened from it, so the title page shows it and
    // pays its coins; the next reminder is two days ahead of this launch, with the next text.
    const int coinsBefore = StoreManager::GetCoins();
    Launch(kStart + hours{50});
    ASSERT_EQ(push().pending().size(), 1u);
    EXPECT_EQ(push().pending()[0].sendAfter, U(kStart + hours{98}));
    EXPECT_EQ(push().pending()[0].text, std::string(ReminderContent::Reminders()[1].text));
    EXPECT_TRUE(push().pending()[0].data.empty()) << "the second text has no gift";
    EXPECT_EQ(StoredTime(), Format::DateTimeDefaultUtc(kStart + hours{98}));
    ReachTitlePage();
    EXPECT_EQ(Toast(), first.text);
    EXPECT_EQ(StoreManager::GetCoins(), coinsBefore + 100);
    EXPECT_TRUE(PopUpShowing());
    EXPECT_EQ(CoinsAddedPopUp::instance->RewardDesc->text, "Your reward 100 Coins");
    EXPECT_TRUE(push().delivered().empty()) << "opening it cleared the tray";
    ASSERT_EQ(OutboxOnDisk()["notifications"].size(), 1u) << "the delivered one left the outbox";
}

// Three texts and a queue of four: one launch posts four reminders a period apart, the texts
// cycling 0, 1, 2, 0.
TEST_F(Reminders, AChainOfPostsCyclesTheTextsAndStoresTheLastTime) {
    LaunchSettings settings;
    settings.beforeStart = [](Engine&) {
        NotificationController& n = *NotificationController::instance.get();
        n.LocalNotifications = {"zero", "one", "two"};
        n.RewardTypeList = {NotificationController::RewardType::None, NotificationController::RewardType::Coins,
                            NotificationController::RewardType::None};
        n.RewardCoins = {0, 25, 0};
        n.TotalNotivationsCount = 4;
    };
    Launch(kStart, settings);
    const auto& pending = push().pending();
    ASSERT_EQ(pending.size(), 4u);
    const char* texts[] = {"zero", "one", "two", "zero"};
    for (size_t i = 0; i < pending.size(); ++i) {
        EXPECT_EQ(pending[i].text, texts[i]) << i;
        EXPECT_EQ(pending[i].sendAfter, U(kStart + hours{48 * (static_cast<int>(i) + 1)})) << i;
    }
    EXPECT_EQ(pending[1].data, json({{"coins", "25"}}));
    EXPECT_EQ(StoredTime(), Format::DateTimeDefaultUtc(kStart + hours{4 * 48}));
    EXPECT_EQ(Prefs::GetInt(ProfileKeys::LastUsedNotificationID), 1);
}

// With the queue kept longer than one, a launch while it is still full posts nothing (the
// arithmetic asks for none), and one after a reminder has gone tops it up by exactly one.
TEST_F(Reminders, AFullQueuePostsNothingAndALaterLaunchTopsItUp) {
    LaunchSettings settings;
    settings.beforeStart = [](Engine&) { NotificationController::instance->TotalNotivationsCount = 3; };
    Launch(kStart, settings);
    ASSERT_EQ(push().pending().size(), 3u);
    EXPECT_EQ(StoredTime(), Format::DateTimeDefaultUtc(kStart + hours{144}));

    Launch(kStart + hours{10}, settings);
    EXPECT_EQ(push().pending().size(), 3u) << "H = 134 h: the queue is full";
    EXPECT_EQ(StoredTime(), Format::DateTimeDefaultUtc(kStart + hours{144}));

    Launch(kStart + hours{60}, settings);
    ASSERT_EQ(push().pending().size(), 3u) << "one arrived, one posted";
    EXPECT_EQ(push().pending().back().sendAfter, U(kStart + hours{192}));
    EXPECT_EQ(StoredTime(), Format::DateTimeDefaultUtc(kStart + hours{192}));
}

TEST_F(Reminders, WithoutAConfigurationServerThePushServiceNeverStarts) {
    LaunchSettings settings;
    settings.configUrl = "none";
    Launch(kStart, settings);
    EXPECT_FALSE(push().initialised());
    EXPECT_TRUE(push().pending().empty());
    EXPECT_FALSE(Prefs::HasKey(ProfileKeys::NotificationTime));
    EXPECT_FALSE(std::filesystem::exists(outboxFile()));
}

// The coins of a reminder the game is opened from: only a whole positive number is paid.
TEST_F(Reminders, OpeningAReminderPaysOnlyCoinsThatParse) {
    const struct {
        const char* what;
        std::optional<json> data;
        int paid;
    } cases[] = {
        {"100 coins", json{{"coins", "100"}}, 100},
        {"no data", std::nullopt, 0},
        {"no coins", json{{"level", "3"}}, 0},
        {"words", json{{"coins", "lots"}}, 0},
        {"empty", json{{"coins", ""}}, 0},
        {"trailing text", json{{"coins", "100x"}}, 0},
        {"negative", json{{"coins", "-100"}}, 0},
        {"beyond an int", json{{"coins", "99999999999"}}, 0},
        {"a number, not a text", json{{"coins", 100}}, 0},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir = profile.path() / std::to_string(++i);
        ReturningPlayer();
        WriteOutbox(json{{"notifications", {Reminder("Come back!", kStart - hours{1}, c.data)}}}.dump());
        LogCapture log;
        Launch(kStart);
        ReachTitlePage();
        EXPECT_EQ(Toast(), "Come back!");
        EXPECT_EQ(StoreManager::GetCoins(), c.paid) << "a fresh profile has no coins";
        EXPECT_EQ(PopUpShowing(), c.paid > 0);
        if (c.data && c.data->contains("coins") && c.paid == 0) {
            EXPECT_TRUE(log.Mentions(LogLevel::Warning, "reminder coins not understood, nothing paid"));
        }
    }
}

TEST_F(Reminders, WithAPushServerTheRequestIsPostedThereAsJson) {
    LoopbackHttpServer server;
    server.Serve("/notifications", R"({"id":"n-1"})", 200, "application/json");
    LaunchSettings settings;
    settings.pushUrl = server.Url("/notifications");
    settings.beforeStart = [](Engine&) { NotificationController::instance->TotalNotivationsCount = 2; };
    Launch(kStart, settings);

    const auto bodies = server.PostedTo("/notifications");
    ASSERT_EQ(bodies.size(), 2u);
    const json expected[] = {
        {{"data", {{"coins", "100"}}},
         {"contents", {{"en", ReminderContent::Reminders()[0].text}}},
         {"include_player_ids", {"local-player"}},
         {"send_after", "Wednesday, 06 January 2027 10:00:00"}},
        {{"contents", {{"en", ReminderContent::Reminders()[1].text}}},
         {"include_player_ids", {"local-player"}},
         {"send_after", "Friday, 08 January 2027 10:00:00"}},
    };
    for (size_t i = 0; i < bodies.size(); ++i) EXPECT_EQ(json::parse(bodies[i], nullptr, false), expected[i]) << bodies[i];
    EXPECT_EQ(push().posted().size(), 2u);
    EXPECT_TRUE(push().pending().empty());
    EXPECT_FALSE(std::filesystem::exists(outboxFile())) << "nothing is kept locally";
    EXPECT_EQ(StoredTime(), "01/08/2027 10:00:00");
}

// A post that fails stores the time reached so far; the next launch recomputes from there and,
// the server working again, posts what is missing.
TEST_F(Reminders, AFailedPostStoresTheTimeReachedAndTheNextLaunchPostsAgain) {
    LoopbackHttpServer server;
    server.Serve("/notifications", "down", 500);
    server.Serve("/working", "{}", 200, "application/json");
    const struct {
        const char* what;
        std::string path;
        bool withToken;
        const char* logged;
    } cases[] = {
        {"server error", "/notifications", true, "Notification Falied to post"},
        {"no push token", "/working", false, "Error Device not recognised"},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir = profile.path() / std::to_string(++i);
        LaunchSettings settings;
        settings.pushUrl = server.Url(c.path);
        settings.beforeStart = [&c](Engine& e) {
            if (!c.withToken) e.push().pushToken.clear();
        };
        LogCapture log;
        Launch(kStart, settings);
        EXPECT_EQ(log.Count(c.logged), 1);
        EXPECT_TRUE(push().posted().empty());
        EXPECT_EQ(StoredTime(), Format::DateTimeDefaultUtc(kStart)) << "the first launch's time: nothing was posted";
        EXPECT_EQ(Prefs::GetInt(ProfileKeys::LastUsedNotificationID), 0);

        settings.pushUrl = server.Url("/working");
        settings.beforeStart = {};
        const size_t postsBefore = server.PostedTo("/working").size();
        Launch(kStart + hours{10}, settings);
        const auto bodies = server.PostedTo("/working");
        ASSERT_EQ(bodies.size(), postsBefore + 1);
        EXPECT_EQ(json::parse(bodies.back())["send_after"], U(kStart + hours{58}));
        EXPECT_EQ(StoredTime(), Format::DateTimeDefaultUtc(kStart + hours{58}));
    }
}

// The device loses its push token after the first of two posts: the one posted keeps its time.
TEST_F(Reminders, ATokenLostMidChainStoresTheTimeOfWhatWasPosted) {
    LaunchSettings settings;
    settings.beforeStart = [](Engine&) { NotificationController::instance->TotalNotivationsCount = 2; };
    settings.eachFrame = [](Engine& e) {
        if (e.push().pending().size() == 1) e.push().pushToken.clear();
    };
    LogCapture log;
    Launch(kStart, settings);
    EXPECT_EQ(push().pending().size(), 1u);
    EXPECT_EQ(log.Count("Error Device not recognised"), 1);
    EXPECT_EQ(StoredTime(), Format::DateTimeDefaultUtc(kStart + hours{48}));
}

TEST_F(Reminders, ADamagedOutboxIsKeptAsideAndAFreshOneStarted) {
    const std::pair<const char*, std::string> cases[] = {
        {"not JSON", "{\"notifications\": [trun"},
        {"no list", R"({"notifications": {"a": 1}})"},
        {"a reminder without its time", R"({"notifications": [{"contents": {"en": "hi"}}]})"},
        {"a time not in the U form", R"({"notifications": [{"contents": {"en": "hi"}, "send_after": "2027-01-04"}]})"},
    };
    int i = 0;
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        dir = profile.path() / std::to_string(++i);
        WriteOutbox(text);
        LogCapture log;
        Launch(kStart);
        EXPECT_TRUE(log.Mentions(LogLevel::Warning, "was damaged")) << "logged";
        std::vector<std::filesystem::path> kept;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().filename().string().rfind("push-outbox.json.damaged-", 0) == 0) kept.push_back(entry.path());
        ASSERT_EQ(kept.size(), 1u);
        std::ifstream in(kept[0], std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text) << "kept as it was";
        EXPECT_EQ(push().pending().size(), 1u) << "the fresh outbox took this launch's reminder";
        EXPECT_EQ(OutboxOnDisk()["notifications"].size(), 1u);
    }
}
