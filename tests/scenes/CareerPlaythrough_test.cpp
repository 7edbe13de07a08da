#include "common/ScreenLayout.h"
#include "menus/Korvani_LvlSelectionHandler.h"
#include "menus/Korvani_MenuManager.h"
#include "profile/ProfileKeys.h"
#include "profile/StoreManager.h"
#include "platform/sdk/StandInGameServices.h"
#include "services/AchievementsPage.h"
#include "services/LeaderboardPage.h"
#include "services/PlayServicesController.h"
#include "tests/scenes/PlaythroughFixture.h"
#include "tests/support/AutopilotWin.h"

// A new player's first session, played through the real pages with pointer presses: launch,
// title, garage, the first Circuit level raced (the rickshaw on autopilot), the result, and back
// to the garage, where the level page now opens on level 2.
class CareerPlaythrough : public PlaythroughFixture {
protected:
    using State = Korvani_MenuManager::State;

    Korvani_MenuManager& menu() { return *Korvani_MenuManager::Instance; }

    // Presses parent's child of that name with a finger, as Tap does; the press must land on it.
    void TapChild(Object& parent, const std::string& name) {
        Transform* child = parent.transform().Find(name);
        ASSERT_NE(child, nullptr) << name;
        const RectTransform* rect = child->gameObject().GetComponent<RectTransform>();
        const Vector2 centre = rect->rect().center();
        const Vector2 at{centre.x, static_cast<float>(kHeight) - centre.y};
        const Object* hit = pointers.Raycast(scene(), at);
        ASSERT_EQ(hit, &child->gameObject()) << name << " is covered by " << (hit ? hit->name() : "nothing");
        pointers.Pointer(scene(), {PointerEvent::Type::Down, 0, at});
        pointers.Pointer(scene(), {PointerEvent::Type::Up, 0, at});
        Frame();
    }
    // Frames until the scene of that name is up (a load takes a few frames), at most a minute.
    // From the title page to the level page, as a player would.
    void TitleToLevelPage() {
        Seconds(1.5);  // the title page has slid in
        Tap("StartBtn");
        WaitForScene("CarMenu");
        Seconds(1.5);
        ASSERT_EQ(menu().state, State::GameMode);
        circuitOnly = Shown("TimeTrialModeLock") && Shown("EliminationModeLock");
        Tap("CircuitMode");
        Seconds(1.5);
        ASSERT_EQ(menu().state, State::VehicleSelect);
        ASSERT_EQ(menu().vehicleIndex, 0);
        Tap("SelectVehicleButton");
        Seconds(1.5);  // the page and its card have arrived
        ASSERT_EQ(menu().state, State::TrackSelect);
    }
    bool Shown(const std::string& name) {
        const Object* o = scene().Find(name);
        return o && o->activeInHierarchy();
    }
    Object& Card(int level) { return *Korvani_LvlSelectionHandler::Instance->AllLevels[static_cast<size_t>(level - 1)]; }

    // From the level page: level 1 raced and won by the rickshaw on autopilot, up to its
    // level-complete page.
    void WinLevelOne() {
        TapChild(Card(1), "PlayButton");
        EXPECT_EQ(menu().state, State::Loading);
        EXPECT_TRUE(Shown("LoadingPanel"));
        EXPECT_EQ(Prefs::GetString(ProfileKeys::PlayerVehicle), "Rickshaw");
        WaitForScene("Track01");

        // The race's pages before the start, passed through their buttons; then the autopilot drives.
        Seconds(0.5);
        Tap("WatchButton");
        // This harness has no ad networks: no video comes, and the offer's timer closes it
        // (11 s) before the help page drops in.
        Seconds(13);
        Tap("ContinueButton");
        // The way through the screens is under test here, not the racing.
        ASSERT_NO_FATAL_FAILURE(WinByAutopilot(scene(), [this] { Frame(); }));
        Seconds(2);  // the level-complete page has slid in
        EXPECT_TRUE(Shown("LevelCompletePage"));
    }

    bool circuitOnly = false;  // the last visit of the game-mode page had the other two modes locked
};

TEST_F(CareerPlaythrough, ANewPlayerWinsTheFirstLevelAndComesBackToTheSecond) {
    ASSERT_NO_FATAL_FAILURE(FirstLaunchToTitle());

    TitleToLevelPage();
    // Only Circuit is open on a fresh profile.
    EXPECT_TRUE(circuitOnly);
    EXPECT_EQ(Prefs::GetInt(ProfileKeys::TimeTrialUnlocked, 0), 0);
    EXPECT_EQ(Prefs::GetInt(ProfileKeys::ElimiationUnlocked, 0), 0);
    EXPECT_EQ(Korvani_LvlSelectionHandler::Instance->SelectedLvlIndex, 0);
    EXPECT_NEAR(Card(1).transform().localPosition().x, 0, 1e-3f);
    EXPECT_TRUE(Card(2).transform().Find("LockObj")->gameObject().activeSelf()) << "level 2 starts locked";
    const int coinsBefore = StoreManager::GetCoins();

    ASSERT_NO_FATAL_FAILURE(WinLevelOne());

    EXPECT_EQ(StoreManager::GetCoins(), coinsBefore + 200) << "the level's prize, 100 × 1 + 100";
    EXPECT_EQ(Prefs::GetInt(ProfileKeys::LevelsUnlcoked_Circuit, 1), 2);

    Tap("HomeButton");
    WaitForScene("MainMenu");
    TitleToLevelPage();
    EXPECT_EQ(menu().trackIndex, 1);
    EXPECT_EQ(Korvani_LvlSelectionHandler::Instance->SelectedLvlIndex, 1);
    EXPECT_NEAR(Card(2).transform().localPosition().x, 0, 1e-3f) << "level 2's card in the middle";
    EXPECT_FALSE(Card(2).transform().Find("LockObj")->gameObject().activeSelf()) << "and open";
}

// The game services on the same path: the first title visit signs the new player in, the won
// level's score reaches the leaderboard page and level 1 completes its achievement, both pages
// opened with the title page's buttons.
TEST_F(CareerPlaythrough, AWonLevelPutsTheScoreOnTheLeaderboardAndCompletesItsAchievement) {
    ASSERT_NO_FATAL_FAILURE(FirstLaunchToTitle());
    StandInGameServices& account = *PlayServicesController::instance->standIn();
    EXPECT_EQ(account.interactiveSignIns(), 1);
    EXPECT_TRUE(account.IsAuthenticated());
    TitleToLevelPage();
    ASSERT_NO_FATAL_FAILURE(WinLevelOne());
    const int score = StoreManager::GetScore();
    ASSERT_GT(score, 0);
    Tap("HomeButton");
    WaitForScene("MainMenu");
    Seconds(1.5);
    EXPECT_EQ(account.interactiveSignIns() + account.silentSignIns(), 1) << "the check runs once a run";

    Tap("LBBtn");
    LeaderboardPage& board = *LeaderboardPage::instance;
    ASSERT_TRUE(board.IsOpen());
    const LeaderboardPage::Row* mine = nullptr;
    int shown = 0;
    for (const LeaderboardPage::Row& row : board.Rows) {
        if (!row.back->gameObject().activeSelf()) continue;
        ++shown;
        if (row.name->text.find("(YOU)") != std::string::npos) mine = &row;
    }
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->score->text, std::to_string(score));
    EXPECT_EQ(mine->back->color, ScreenLayout::kSaffron) << "the player's row is marked";
    EXPECT_EQ(shown, 7) << "six other racers and the player";
    board.CloseBtn->Click();
    EXPECT_FALSE(board.IsOpen());

    Tap("AchBtn");
    AchievementsPage& achievements = *AchievementsPage::instance;
    ASSERT_TRUE(achievements.IsOpen());
    ASSERT_EQ(achievements.Rows.size(), 10u);
    EXPECT_EQ(achievements.Rows[0].title->text, "FIRST FARE");
    EXPECT_EQ(achievements.Rows[0].status->text, "UNLOCKED");
    EXPECT_FLOAT_EQ(achievements.Rows[0].bar->fillAmount, 1);
    for (size_t i = 1; i < achievements.Rows.size(); ++i) EXPECT_EQ(achievements.Rows[i].status->text, "0%") << i;
    achievements.Close();
    EXPECT_FALSE(achievements.IsOpen());
}
