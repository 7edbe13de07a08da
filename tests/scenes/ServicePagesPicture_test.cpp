/*
 * Renders the service pages into a real window and judges them by counting the pixels of one
 * colour inside a screen rectangle. SetUp opens the window and hands its UI layer to the menu
 * sprites, a test then brings a page up and lets game time pass, and Draw renders a frame and
 * reads it back. The advert tests go through Present, which leaves the way the advert ended in a
 * member that stays empty while the page is up. Minimum counts sit well below the rectangle's
 * area, so lettering and rounded edges do not upset them.
 */
#include <cstdlib>
#include <memory>

#include "platform/app/WindowedBackend.h"
#include "platform/render/ForwardRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/sdk/AdNetworks.h"
#include "platform/sdk/StandInGameServices.h"
#include "platform/ui/Button.h"
#include "scenes/AdvertArt.h"
#include "scenes/MenuSprites.h"
#include "services/AchievementsPage.h"
#include "services/AdManager.h"
#include "services/LeaderboardPage.h"
#include "services/PlayServicesController.h"
#include "services/WelcomeGiftPage.h"
#include "tests/render/XvfbDisplay.h"
#include "tests/scenes/PlayFixture.h"
#include "tests/support/ScreenPicture.h"

// The services' pages drawn by the game's renderer: the welcome gift over the boot, and the
// advert pages with the game's own art. RR_MENU_PICTURES=DIR keeps the pictures.
class ServicePagesPicture : public PlayFixture {
protected:
    static bool Saffron(const Color& c) { return c.r > 0.85f && c.g > 0.45f && c.g < 0.75f && c.b < 0.3f; }
    static bool Green(const Color& c) { return c.g > 0.6f && c.r < 0.35f && c.b < 0.45f; }
    static bool White(const Color& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }
    // Only red and blue are compared, each within 0.04, so red from 0.18 to 0.26 with blue from
    // 0.21 to 0.29 passes whatever the green is.
    static bool Road(const Color& c) { return std::abs(c.r - 0.22f) < 0.04f && std::abs(c.b - 0.25f) < 0.04f; }

    void SetUp() override {
        EnsureDisplay();
        // A fatal assertion inside EnsureDisplay returns from that function only, so SetUp has to
        // look for it before it opens a window.
        if (HasFatalFailure()) return;
        std::string error;
        window = OpenTestWindow("service pages test", kWidth, kHeight, error);
        ASSERT_TRUE(window) << error;
        // The sprites get a pointer into the window's renderer, and it is set before a test loads
        // the scene whose pages are drawn.
        MenuSprites::UseOverlay(&window->renderer().ui());
    }
    ScreenPicture Draw(const char* name) {
        window->renderer().Render(runtime.scenes(), kWidth, kHeight);
        ScreenPicture picture{ReadScreenPixels(kWidth, kHeight)};
        if (const char* dir = std::getenv("RR_MENU_PICTURES"))
            WritePng(std::string(dir) + "/" + name + ".png", kWidth, kHeight, picture.rgba);
        return picture;
    }
    // The art is handed to the networks before the page is presented. The callback writes to the
    // fixture, so a test can tell a page still up (empty) from one that has ended.
    void Present(AdFormat format, int network) {
        AdvertArt::Use(networks);
        AdPage page;
        page.format = format;
        page.networkCode = network;
        networks.presenter()->Present(page, [this](AdOutcome outcome) { ended = outcome; });
    }

    std::unique_ptr<WindowedBackend> window;
    // Declared after the window, so the networks are destroyed before it.
    AdNetworks networks;
    std::optional<AdOutcome> ended;
};

TEST_F(ServicePagesPicture, TheWelcomeGiftShowsItsPanelAndClaimButtonOnAFirstLaunch) {
    ASSERT_TRUE(runtime.scenes().LoadSceneNow("Boot"));
    Seconds(1);
    ASSERT_TRUE(WelcomeGiftPage::instance->gameObject().activeSelf());
    const ScreenPicture gift = Draw("welcome-gift");
    EXPECT_GT(gift.Count(400, 160, 880, 240, Saffron), 2000) << "WELCOME GIFT";
    EXPECT_GT(gift.Count(500, 450, 780, 530, Green), 15000) << "CLAIM";
    // Looser than Saffron: green has no upper limit here, so bright yellow counts too. The
    // rectangle is 80 by 80, 6400 pixels, and the coin must fill nearly half of it.
    EXPECT_GT(gift.Count(470, 300, 550, 380, [](const Color& c) { return c.r > 0.85f && c.g > 0.55f && c.b < 0.3f; }), 3000)
        << "the coin";
}

TEST_F(ServicePagesPicture, AnInterstitialAdvertisesTheGamesVehiclesAndTracksAndClosesAfterAFewSeconds) {
    ASSERT_TRUE(runtime.scenes().LoadSceneNow("MainMenu"));
    Present(AdFormat::Interstitial, 2);
    Seconds(1);
    const ScreenPicture early = Draw("interstitial-early");
    EXPECT_EQ(early.Count(1000, 20, 1260, 110, White), 0) << "no Close yet";
    // 3.5 seconds after Present in all. The same corner held no white pixel at 1 second, so the
    // white counted below is the button that has appeared since.
    Seconds(2.5);
    const ScreenPicture page = Draw("interstitial");
    EXPECT_GT(page.Count(0, 580, 1280, 720, Road), 100000) << "the road";
    EXPECT_GT(page.Count(290, 20, 990, 110, Saffron), 3000) << "the game's name";
    EXPECT_GT(page.Count(1020, 40, 1240, 110, White), 8000) << "Close";
    // Being closable is not being closed: without a click no outcome has been reported.
    EXPECT_FALSE(ended);
}

TEST_F(ServicePagesPicture, ARewardedVideoCountsDownAndOffersASkip) {
    ASSERT_TRUE(runtime.scenes().LoadSceneNow("MainMenu"));
    Present(AdFormat::RewardedVideo, 1);
    Seconds(2);
    const ScreenPicture page = Draw("rewarded-video");
    EXPECT_GT(page.Count(1020, 40, 1240, 110, White), 8000) << "Skip";
    EXPECT_GT(page.Count(0, 580, 1280, 720, Road), 100000) << "the road";
    // 10.5 seconds in all and Skip never pressed, so the video runs out by itself and reports
    // Finished.
    Seconds(8.5);
    ASSERT_TRUE(ended);
    EXPECT_EQ(*ended, AdOutcome::Finished);
}

TEST_F(ServicePagesPicture, TheLeaderboardMarksThePlayersRowAndTheAchievementsShowTheirProgress) {
    ASSERT_TRUE(runtime.scenes().LoadSceneNow("Boot"));
    Seconds(0.5);
    // The gift opens on a first launch and would cover the pages under test.
    WelcomeGiftPage::instance->gameObject().SetActive(false);
    PlayServicesController& play = *PlayServicesController::instance;
    StandInGameServices& account = *play.standIn();
    // Signed in first, so that the score and the progress below are reported to an authenticated
    // account.
    account.Authenticate(true, {});
    account.ReportScore(play.LeaderboardId, 1850, {});
    account.ReportProgress(play.AchievementIds[0], 100, {});
    account.ReportProgress(play.AchievementIds[1], 40, {});
    Seconds(0.1);

    AdManager::instance->ShowLeaderBoards();
    ASSERT_TRUE(LeaderboardPage::instance->IsOpen());
    const ScreenPicture board = Draw("leaderboard");
    EXPECT_GT(board.Count(400, 40, 880, 120, Saffron), 2000) << "LEADERBOARD";
    // The player's 1850 ranks fourth: the fourth row is the marked one.
    EXPECT_GT(board.Count(220, 352, 1060, 398, Saffron), 20000) << "the player's row";
    // Rows are 64 pixels apart, so this is the marked row's rectangle moved up by one: 352 - 64 =
    // 288. It shows that the saffron marks one row and is not the colour of the list.
    EXPECT_EQ(board.Count(220, 288, 1060, 334, Saffron), 0) << "the third row is not";
    LeaderboardPage::instance->CloseBtn->Click();

    AdManager::instance->ShowAchievements();
    ASSERT_TRUE(AchievementsPage::instance->IsOpen());
    const ScreenPicture achievements = Draw("achievements");
    EXPECT_GT(achievements.Count(400, 30, 880, 110, Saffron), 2000) << "ACHIEVEMENTS";
    EXPECT_GT(achievements.Count(60, 130, 620, 230, Green), 1500) << "the first one unlocked";
}
