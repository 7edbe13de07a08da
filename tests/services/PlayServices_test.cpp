#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/sdk/StandInGameServices.h"
#include "scenes/ServicesDump.h"
#include "services/AchievementsPage.h"
#include "services/LeaderboardPage.h"
#include "services/PlayServicesController.h"
#include "tests/services/BootFixture.h"
#include "tests/support/LogCapture.h"

// The game services as the pages' hooks reach them, on the boot scene's kept services.
class PlayServicesTest : public BootTest {
protected:
    // Boots without a configuration file, so the level list and identifiers are the ones the
    // services start with. Signing in is left to the tests, which raise the menu hook themselves
    // after setting up the account.
    void SetUp() override {
        ReturningPlayer();
        Boot("none");
        RunFrames(2);
    }
    PlayServicesController& play() { return *PlayServicesController::instance.get(); }
    StandInGameServices& account() { return engine.gameServices(); }
    using Page = AdManager::PageType;
};

TEST_F(PlayServicesTest, ASignedOutPlayerSendsNothingAndThePagesAskThemToSignIn) {
    account().acceptSignIn = false;
    LogCapture log;
    ads().RunActions(Page::Menu, 1, 0);
    RunFrames(2);
    EXPECT_TRUE(log.Contains("(Zevodadedir) Sign-in failed..."));
    // The fallback is also "false", so a key that was never written passes as well.
    EXPECT_EQ(Prefs::GetString(ProfileKeys::IsGoogleAuthenticate, "false"), "false") << "nothing stored";

    ads().RunActions(Page::LC, 1, 500);  // a listed level with a score
    RunFrames(2);
    EXPECT_EQ(account().reportsReceived(), 0) << "nothing sent, nothing queued";

    ads().ShowLeaderBoards();
    ads().ShowAchievements();
    RunFrames(2);
    EXPECT_TRUE(log.Contains("Cannot show leaderboard: not authenticated"));
    EXPECT_TRUE(log.Contains("Cannot show Achievements, not logged in"));
    EXPECT_FALSE(LeaderboardPage::instance->IsOpen());
    EXPECT_FALSE(AchievementsPage::instance->IsOpen());
    // A page button pressed while signed out makes its own attempt, giving 1 + 1 + 1.
    EXPECT_EQ(account().interactiveSignIns(), 3) << "the menu's and one for each page";

    // The menu's check runs once a run; the leaderboard button signs in, and then opens.
    account().acceptSignIn = true;
    ads().RunActions(Page::Menu, 1, 0);
    // The sum covers both kinds of sign-in, so a silent second attempt by the menu would be
    // noticed too.
    EXPECT_EQ(account().interactiveSignIns() + account().silentSignIns(), 3);
    // This press only signs the player in and leaves the page closed; the next press finds them
    // signed in and opens it without a frame in between.
    ads().ShowLeaderBoards();
    RunFrames(2);
    EXPECT_TRUE(log.Contains(" Signed in!"));
    EXPECT_EQ(Prefs::GetString(ProfileKeys::IsGoogleAuthenticate), "true");
    EXPECT_FALSE(LeaderboardPage::instance->IsOpen());
    ads().ShowLeaderBoards();
    EXPECT_TRUE(LeaderboardPage::instance->IsOpen());
    EXPECT_EQ(account().reportsReceived(), 0) << "the earlier score was not kept for later";
}

TEST_F(PlayServicesTest, OnlyTheListedLevelsReportTheirAchievementAndOnlyAScoreGoesToTheBoard) {
    ads().RunActions(Page::Menu, 1, 0);
    RunFrames(2);
    ASSERT_TRUE(account().IsAuthenticated());
    // A level list longer than the identifier table (a configuration slip) names nothing past it.
    play().UnlockAchievementsInLvls.push_back(31);
    // 0, 2, 4, 29 and -1 are not in the list; 31 is, but has no identifier. The score of 0 keeps
    // the board out of it. A report arriving late would still upset the total of 3 below.
    for (int level : {0, 2, 4, 29, 31, -1}) {
        ads().RunActions(Page::LC, level, 0);
        EXPECT_EQ(account().reportsReceived(), 0) << "level " << level;
    }
    ads().RunActions(Page::LC, 3, 0);
    ads().RunActions(Page::LC, 30, 850);
    RunFrames(2);
    // One achievement for each of the two levels, plus the 850; the score of 0 with level 3 is not
    // sent.
    EXPECT_EQ(account().reportsReceived(), 3);
    const auto achievements = account().LoadAchievements();
    ASSERT_EQ(achievements.size(), 2u);
    for (const auto& a : achievements) {
        // A level's position in the list selects its identifier: level 3 uses index 1 and level 30
        // uses index 9.
        EXPECT_TRUE(a.id == play().AchievementIds[1] || a.id == play().AchievementIds[9]) << a.id;
        EXPECT_TRUE(a.completed);
    }
    bool found = false;
    // The board holds other racers as well, so the player's row is picked by its flag before the
    // value is compared.
    for (const auto& score : account().LoadScores(play().LeaderboardId))
        if (score.isPlayer) found = score.value == 850;
    EXPECT_TRUE(found);
}

TEST(ServicesDumpGameServices, TheDumpShowsTheSignInTheBoardAndTheAchievements) {
    // Uses an engine of its own, not the fixture's, because the dump is handed one whose boot
    // scene has not been loaded yet.
    Engine engine(std::make_unique<HeadlessBackend>(), KeyValueStore::InMemory());
    engine.runtime().scenes().Register(SceneNames::Boot, [](Scene& scene) { BootSceneBuilder::Build(scene); });
    engine.runtime().scenes().Register(SceneNames::MainMenu, [](Scene&) {});
    engine.serviceOptions().configUrl = "none";
    StandInGameServices& account = engine.gameServices();
    // Signs in before reporting, straight on the account and with empty callbacks, so the dump has
    // known values to show.
    account.Authenticate(true, {});
    account.ReportScore("rr.leaderboard.total_score", 640, {});
    account.ReportProgress("rr.achievement.first_fare", 100, {});
    std::ostringstream out;
    ASSERT_EQ(ServicesDump::Run(engine, out), 0);
    const auto report = nlohmann::json::parse(out.str());
    EXPECT_EQ(report["signedIn"], true);
    bool player = false;
    // Name and score must match in the same row; another racer with 640 would not count.
    for (const auto& entry : report["leaderboard"]) player |= entry["name"] == "Player" && entry["score"] == 640;
    EXPECT_TRUE(player) << report["leaderboard"].dump();
    EXPECT_GE(report["leaderboard"].size(), 2u) << "with the board's other racers";
    ASSERT_EQ(report["achievements"].size(), 1u);
    EXPECT_EQ(report["achievements"][0]["id"], "rr.achievement.first_fare");
    EXPECT_EQ(report["achievements"][0]["progress"], 100.0);
}
