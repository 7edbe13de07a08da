#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "content/ReminderContent.h"
#include "content/ServiceContent.h"
#include "menus/Korvani_MenuManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "platform/sdk/StandInGameServices.h"
#include "profile/ProfileKeys.h"
#include "services/AchievementsPage.h"
#include "services/LeaderboardPage.h"
#include "services/PlayServicesController.h"
#include "services/WebViewController.h"
#include "services/WelcomeGiftPage.h"
#include "tests/scenes/PlayFixture.h"
#include "tests/support/LayoutCheck.h"

// Every page of the two menu scenes laid out for a 1280×720 screen and a wide 2400×1080 phone:
// each button on the screen lies wholly on it and is at least a touch target in size.
class MenuPagesLayout : public PlayFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The scene the checks look at: the active one unless a test names another (the services'
    // pages live in the kept scene).
    Scene& checked() { return checkedScene ? *checkedScene : scene(); }
    Scene* checkedScene = nullptr;

    void LayOut() { LayoutCheck::SetScreen(checked(), GetParam().first, GetParam().second); }
    std::string Misplaced() { return LayoutCheck::Misplaced(checked(), GetParam().first, GetParam().second); }
    std::string Crowded() { return LayoutCheck::Crowded(checked(), GetParam().first, GetParam().second); }
    Korvani_MenuManager& menu() { return *Korvani_MenuManager::Instance; }
};

TEST_P(MenuPagesLayout, EveryButtonOfTheTitlePageIsOnTheScreenAndBigEnough) {
    ASSERT_TRUE(runtime.scenes().LoadSceneNow("MainMenu"));
    Seconds(2);
    LayOut();
    EXPECT_EQ(Misplaced(), "");
}

TEST_P(MenuPagesLayout, EveryButtonOfEachGaragePageIsOnTheScreenAndBigEnough) {
    ASSERT_TRUE(runtime.scenes().LoadSceneNow("CarMenu"));
    Frame();
    using State = Korvani_MenuManager::State;
    for (const State state : {State::GameMode, State::VehicleSelect, State::Customize, State::TrackSelect,
                              State::Settings, State::Main, State::Loading, State::QuickRace}) {
        menu().state = state;
        menu().UpdateUI();
        Seconds(1.5);  // the page has slid in
        LayOut();
        // The loading cover hides the page behind it and offers nothing to press.
        EXPECT_EQ(Misplaced(), state == State::Loading ? "no buttons" : "") << "page " << static_cast<int>(state);
    }
}

TEST_P(MenuPagesLayout, NoTwoTextsOverlapAndEveryLabelFitsOnAnyPage) {
    Prefs::SetString(ProfileKeys::BestTime("Circuit", 1), "01:23:45");  // the level card's widest facts
    ASSERT_TRUE(runtime.scenes().LoadSceneNow("MainMenu"));
    Seconds(2);
    LayOut();
    EXPECT_EQ(Crowded(), "") << "title page";
    LayoutCheck::SetScreen(scene(), kWidth, kHeight);  // where the finger lands
    Tap("SettingsBtn");
    Seconds(1);
    LayOut();
    EXPECT_EQ(Crowded(), "") << "the title's settings pop-up";
    EXPECT_EQ(Misplaced(), "") << "the title's settings pop-up";

    ASSERT_TRUE(runtime.scenes().LoadSceneNow("CarMenu"));
    Frame();
    using State = Korvani_MenuManager::State;
    for (const State state : {State::GameMode, State::VehicleSelect, State::Customize, State::TrackSelect,
                              State::Settings, State::Main, State::Loading}) {
        menu().state = state;
        menu().UpdateUI();
        Seconds(1.5);
        LayOut();
        EXPECT_EQ(Crowded(), "") << "page " << static_cast<int>(state);
    }
    // A locked level card.
    menu().state = State::TrackSelect;
    menu().UpdateUI();
    Seconds(1.5);
    menu().NextArrow();  // level 2, locked on a new profile
    Seconds(1.5);
    LayOut();
    EXPECT_EQ(Crowded(), "") << "a locked level";
}

// The game services' pages over the title page, filled as a player sees them: long names and big
// numbers included.
TEST_P(MenuPagesLayout, TheLeaderboardAndAchievementPagesAndTheToastReadCleanly) {
    ASSERT_TRUE(runtime.scenes().LoadSceneNow("Boot"));
    Frame();
    WelcomeGiftPage::instance->gameObject().SetActive(false);
    PlayServicesController& play = *PlayServicesController::instance;
    StandInGameServices& account = *play.standIn();
    account.playerName = "Abhimanyu Venkataraman";
    account.Authenticate(true, {});
    account.ReportScore(play.LeaderboardId, 1234567890, {});
    for (const std::string& id : play.AchievementIds) account.ReportProgress(id, 100, {});
    account.ReportProgress(play.AchievementIds[9], 100, {});
    Frame();
    checkedScene = &runtime.scenes().persistentScene();
    for (const bool leaderboard : {true, false}) {
        SCOPED_TRACE(leaderboard ? "leaderboard" : "achievements");
        if (leaderboard) LeaderboardPage::instance->Open();
        else AchievementsPage::instance->Open();
        LayOut();
        Frame();
        EXPECT_EQ(Misplaced(), "");
        EXPECT_EQ(Crowded(), "");
        LeaderboardPage::instance->Close();
        AchievementsPage::instance->Close();
    }
    // The toast with the longest line it is given: a reminder, or a link shared without a clipboard.
    std::string longest = "Share the game: " + std::string(ServiceContent::kShareUrl);
    for (const auto& reminder : ReminderContent::Reminders())
        if (std::string_view(reminder.text).size() > longest.size()) longest = reminder.text;
    WebViewController::ShowToastMessage(longest);
    LayOut();
    Frame();
    EXPECT_EQ(Crowded(), "") << "the toast";
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuPagesLayout,
                         ::testing::Values(std::pair{1280, 720}, std::pair{2400, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });
