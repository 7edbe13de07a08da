// The advert orchestration through the booted services: rotations, the interstitial time gate,
// rewarded videos and what they pay, the adapter's fallbacks, the pop-up decision.
#include "BootFixture.h"
#include "content/ServiceContent.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/net/XmlDocument.h"
#include "platform/sdk/AdNetworks.h"
#include "platform/sdk/WidgetAdPresenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/StoreManager.h"
#include "services/AdController.h"
#include "services/CoinsAddedPopUp.h"
#include "services/RatePage.h"
#include "services/SharePage.h"
#include "services/WebViewController.h"
#include "tests/support/LogCapture.h"

namespace {
// Every test starts at the main menu with the reader's sequences ended, so no boot work is still
// changing the advert settings a test overwrites. The gift preference is written before Boot, so
// the services come up for a player who already has it.
class AdsTest : public BootTest {
protected:
    void SetUp() override {
        ReturningPlayer();
        Boot(ServiceContent::BuiltInServerBase());
        ASSERT_TRUE(RunUntil([&] { return MenuShowing() && reader().sequencesEnded(); }));
    }
    // Null while no advert is on screen; the tests use this as their sign that one is showing or
    // has closed.
    Object* AdvertPage() { return engine.runtime().scenes().persistentScene().Find(WidgetAdPresenter::kPageName); }
    // Clicks the button through its component, with no pointer input. The button must exist under
    // Backdrop, because the result of Find is used unchecked. A failed assertion leaves only this
    // helper, and the calling test goes on.
    void Press(const char* button) {
        Object* page = AdvertPage();
        ASSERT_NE(page, nullptr);
        page->transform().Find(std::string("Backdrop/") + button)->gameObject().GetComponent<Button>()->Click();
    }
    StandInAdNetwork& Network(int code) { return *engine.ads().StandIn(code); }
    AdController& adapter() { return *AdController::instance.get(); }
};
}  // namespace

// The cursor rests on the entry to show next: ShowAd uses that entry and then moves on, wrapping
// at the end. Both the reset and the move step over entries of 0, but give up after two skips.
TEST_F(AdsTest, RotationCursorsSkipEmptyEntriesAtMostTwice) {
    struct Case {
        std::vector<int> rotation;
        int afterReset, afterShow;
    };
    // With {2, 0, 0, 0, 1} the reset stays at 0, since that entry is usable. The showing moves the
    // cursor to 1, skips to 2 and then to 3, and stops there although entry 3 is 0 and entry 4 is
    // not. An empty list has no valid index, hence -1 both times.
    const Case cases[] = {
        {{0, 0, 2}, 2, 2},
        {{0, 0, 0}, 2, 2},  // stops on its third check although the entry is 0
        {{2, 0, 0, 0, 1}, 0, 3},
        {{}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.rotation));
        ads().RotationAdsList = c.rotation;
        ads().SetInitialAdIndex();
        EXPECT_EQ(ads().AdIndexAtRAdsList, c.afterReset);
        // A last showing this far back opens the time gate, so only the rotation decides what
        // happens.
        ads().LastAdShownTime = -1000;
        ads().ShowAd();
        EXPECT_EQ(ads().AdIndexAtRAdsList, c.afterShow);
        // Destroying the page avoids waiting until it can be closed; the frame after it keeps one
        // case's advert out of the next.
        if (Object* page = AdvertPage()) Object::Destroy(page);
        RunFrames(1);
    }
    // The capture starts after the table, whose own zero entries would otherwise add to the count.
    // The first ShowAd uses entry 0 and leaves the cursor at 3, so the single message belongs to
    // the second call.
    LogCapture log;
    ads().RotationAdsList = {2, 0, 0, 0, 1};
    ads().SetInitialAdIndex();
    ads().LastAdShownTime = -1000;
    ads().ShowAd();
    ads().LastAdShownTime = -1000;
    ads().ShowAd();  // index 3 holds 0
    EXPECT_EQ(log.Count("----------- Ads Not Activated"), 1);
}

// A common file that replaces the rotation and then stops (the video rotation missing) leaves the
// cursor on the new list, and an interstitial shown then reads no entry past its end.
TEST_F(AdsTest, AFileThatStopsAfterAShorterRotationLeavesTheCursorOnIt) {
    ads().RotationAdsList = {0, 0, 0, 0, 2};
    ads().SetInitialAdIndex();
    // The reset gives up at index 2 in this list, so the cursor is put by hand on the last entry,
    // an index that a one-entry list does not have.
    ads().AdIndexAtRAdsList = 4;
    std::string error;
    const auto file = XmlDocument::Parse(
        "<GameData><PopUpLvls RateInLvls=\"2\" ShareInLvls=\"5\"/><Coins RateCoins=\"1\" ShareCoins=\"1\"/>"
        "<AdType RotationType=\"2\"/></GameData>",
        error);
    ASSERT_TRUE(file) << error;
    reader().MainNode = file->Root("GameData");
    LogCapture log;
    // False reports that the file ended early, but the rotation read before that point stays in
    // force, and the cursor has to fit it.
    EXPECT_FALSE(reader().ReadAllCommonXmlData());
    EXPECT_EQ(ads().RotationAdsList, std::vector<int>{2});
    EXPECT_EQ(ads().AdIndexAtRAdsList, 0);
    ads().LastAdShownTime = -1000;
    ads().ShowAd();
    // In a list of one the next entry is the same one: the cursor wraps from 0 back to 0.
    EXPECT_EQ(ads().AdIndexAtRAdsList, 0);
}

TEST_F(AdsTest, InterstitialsKeepAdDelayGameSecondsApart) {
    ads().RunActions(AdManager::PageType::InGame, 1, 0);
    ASSERT_TRUE(RunUntil([&] { return adapter().IsIronSourceInterstitialAvailable(); }));
    RunFrames(600);  // let the clock pass the first gap is never held back by: LastAdShownTime is -AdDelay
    ads().ShowAd();
    ASSERT_NE(AdvertPage(), nullptr) << "the first interstitial shows";
    RunFrames(200);  // closable after 3 s
    Press("Close");
    RunFrames(1);
    EXPECT_EQ(AdvertPage(), nullptr);

    // At 60 frames a second, only 10 to 13.4 game seconds separate this attempt from the first
    // interstitial, depending on whether its opening or its closing is counted. That is inside
    // AdDelay, so the call logs and opens no page.
    LogCapture log;
    ads().RunActions(AdManager::PageType::InGame, 1, 0);
    RunFrames(600);  // 10 s later
    ads().ShowAd();
    EXPECT_EQ(AdvertPage(), nullptr);
    EXPECT_TRUE(log.Contains("------- Wait for addelay or Ads Not Activated"));
}

// Follows the coin balance through four videos in a row: one skipped, one watched, one started
// from the pop-up and one skipped again. The order matters, as the last skip has to come after a
// video that paid.
TEST_F(AdsTest, AFinishedVideoPaysItsCoinsWithThePopUpAndASkippedOneNothing) {
    ads().RotationVideoAdsList = {1};
    ads().SetInitialAdIndex();
    ASSERT_TRUE(RunUntil([&] { return adapter().IsIronSourceRewardVideoAvailable(); }));
    const int before = StoreManager::GetCoins();
    ads().ShowRewardVideo(200, AdManager::RewardType::Coins);
    ASSERT_NE(AdvertPage(), nullptr);
    // Half a second into a video of 10 s, so Skip ends it well before the reward is due.
    RunFrames(30);
    Press("Skip");
    RunFrames(2);
    EXPECT_EQ(StoreManager::GetCoins(), before) << "a skipped video pays nothing";

    // Each showing waits for availability first, otherwise a missing page could just mean that no
    // video had loaded yet.
    ASSERT_TRUE(RunUntil([&] { return adapter().IsIronSourceRewardVideoAvailable(); }));
    ads().ShowRewardVideo(200, AdManager::RewardType::Coins);
    ASSERT_NE(AdvertPage(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return AdvertPage() == nullptr; }));  // runs its 10 s out
    RunFrames(2);  // the network reports at its next pump
    EXPECT_EQ(StoreManager::GetCoins(), before + 200);
    CoinsAddedPopUp& popUp = *CoinsAddedPopUp::instance.get();
    EXPECT_TRUE(popUp.gameObject().activeSelf());
    EXPECT_EQ(popUp.RewardDesc->text, "Your reward 200 Coins");
    EXPECT_EQ(popUp.Desc->text, "Thank you for Watching!");

    // "Watch another": one more video pays the extra reward with a toast, and no second pop-up.
    ASSERT_TRUE(RunUntil([&] { return adapter().IsIronSourceRewardVideoAvailable(); }));
    // The pop-up's own button starts the video, so the amount and the toast come from the pop-up's
    // path and not from an argument given here.
    popUp.PopUp->transform().Find("WatchVideoBtn")->gameObject().GetComponent<Button>()->Click();
    ASSERT_NE(AdvertPage(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return AdvertPage() == nullptr; }));
    RunFrames(2);
    EXPECT_EQ(StoreManager::GetCoins(), before + 200 + ServiceContent::kRewardToWatchAnotherVideo);
    EXPECT_FALSE(popUp.gameObject().activeSelf());
    EXPECT_EQ(WebViewController::instance->toastText->text, "100 coins added successfully");

    // After a rewarded video, the next one skipped must not pay on the last one's reward.
    ASSERT_TRUE(RunUntil([&] { return adapter().IsIronSourceRewardVideoAvailable(); }));
    // Starts as true so that only a callback reporting false can clear it; a callback that never
    // ran would fail the check too.
    bool paid = true;
    ads().ShowRewardVideoWithCallback([&](bool rewarded) { paid = rewarded; });
    RunFrames(30);
    Press("Skip");
    RunFrames(2);
    EXPECT_FALSE(paid);
    // The adapter keeps this flag between videos, so a value left over from the paid one would
    // show up here.
    EXPECT_FALSE(adapter().IsVideoRewarded);
}

TEST_F(AdsTest, TheAdapterFallsBackAndRefusesASecondVideoWhileOneShows) {
    // With a fill rate of 0 AdMob answers requests without an advert, so whatever page opens after
    // an AdMob call has to come from ironSource.
    Network(AdManager::AdMob).SetFillRate(0);
    adapter().LoadIronSourceInterstitial();
    adapter().RequestAdmobInterstitial();
    ASSERT_TRUE(RunUntil([&] { return adapter().IsIronSourceInterstitialAvailable(); }));
    // One second for AdMob's request to come back empty before its interstitial is asked for.
    RunFrames(60);
    adapter().ShowAdmobInterstitial();
    ASSERT_NE(AdvertPage(), nullptr);
    EXPECT_NE(AdvertPage()->transform().Descendants().size(), 0u);
    RunFrames(200);
    Press("Close");
    RunFrames(1);

    LogCapture log;
    ASSERT_TRUE(RunUntil([&] { return adapter().IsIronSourceRewardVideoAvailable(); }));
    adapter().ShowAdmobRewardBasedVideo();  // AdMob has none: ironSource's
    // The flag stays up while a video is on screen, and the second call is turned away because of
    // it. It drops once the skip has been reported, which takes the two frames run below.
    EXPECT_TRUE(adapter().IsRewardVideoRequested);
    adapter().ShowIronSourceRewardVideo();
    EXPECT_TRUE(log.Contains("-------- A rewarded video is already showing"));
    Press("Skip");
    RunFrames(2);
    EXPECT_FALSE(adapter().IsRewardVideoRequested);

    // Nothing anywhere: the toast.
    Network(AdManager::IronSource).SetFillRate(0);
    adapter().ShowIronSourceRewardVideo();
    RunFrames(40);  // the reload after the skip has answered: no fill
    adapter().ShowIronSourceRewardVideo();
    EXPECT_TRUE(log.Contains("Toast: Video not ready to display"));
}

TEST_F(AdsTest, AnAdmobVideoThatFailsToLoadIsRetriedOnce) {
    Network(AdManager::AdMob).SetFillRate(0);
    // Puts the adapter back to its state before any request, so that attempts made during the boot
    // do not use up the retry.
    adapter().RequestCount = 0;
    adapter().IsRequestedAdmobRewardBasedVideo = false;
    ads().RotationVideoAdsList = {2};
    ads().RunActions(AdManager::PageType::Menu, 1, 0);
    EXPECT_TRUE(adapter().IsRequestedAdmobRewardBasedVideo);
    // The first failure raises the count to 1 and leaves the request flag set, because the retry
    // starts at once. The second failure clears the flag, and two more seconds of frames show that
    // it stays clear.
    ASSERT_TRUE(RunUntil([&] { return adapter().RequestCount == 1; }));
    EXPECT_TRUE(adapter().IsRequestedAdmobRewardBasedVideo) << "the one retry is under way";
    ASSERT_TRUE(RunUntil([&] { return !adapter().IsRequestedAdmobRewardBasedVideo; }));
    RunFrames(120);
    EXPECT_FALSE(adapter().IsRequestedAdmobRewardBasedVideo) << "no second retry";
}

// Level 3 stands in both lists, and the rating wins: one pop-up at most opens for a finished
// level.
TEST_F(AdsTest, ALevelInBothListsOffersOnlyTheRatePopUpAndSharingPaysAfterTwoSeconds) {
    ads().RatingPopInLevels = {3};
    ads().SharingPopInLevels = {3};
    ads().RunActions(AdManager::PageType::LC, 3, 0);
    EXPECT_TRUE(ads().isPopUpOpened);
    // The pop-up comes up with a delay; isPopUpOpened is already true before the page is active.
    RunFrames(90);
    EXPECT_TRUE(RatePage::instance->gameObject().activeSelf());
    EXPECT_FALSE(SharePage::instance->gameObject().activeSelf());

    const int before = StoreManager::GetCoins();
    ads().FacebookShare(50);
    // 100 frames are about 1.7 s, short of the two seconds; the 30 after them make about 2.2 s,
    // when the coins must be there.
    RunFrames(100);
    EXPECT_EQ(StoreManager::GetCoins(), before);
    RunFrames(30);
    EXPECT_EQ(StoreManager::GetCoins(), before + 50);
    EXPECT_EQ(CoinsAddedPopUp::instance->Desc->text, "Thank you for Sharing!");
}
