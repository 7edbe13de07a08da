// The engagement pop-ups through the game's own paths: a won career level, the level-complete
// page, the pages' buttons and the back key.
#include <algorithm>

#include "menus/Korvani_MenuManager.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/StoreManager.h"
#include "race/Korvani_RaceManager.h"
#include "services/AchievementsPage.h"
#include "services/CoinsAddedPopUp.h"
#include "services/ExitPopUp.h"
#include "services/LeaderboardPage.h"
#include "services/LCMoreGames.h"
#include "services/RatePage.h"
#include "services/SharePage.h"
#include "services/SocialBtnsController.h"
#include "services/WebViewController.h"
#include "services/WelcomeGiftPage.h"
#include "tests/scenes/ServicePopUpsFixture.h"

namespace {
// Every test starts on the title page with the menu advert already closed and works with one
// engine and one profile throughout. Levels won, coins paid and services used therefore carry over
// from one step of a test to the next, which is why the tests reset keys and read the coins again
// before they measure a reward.
class ServicePopUps : public ServicePopUpsFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(BootToTitle()); }

    // A page that has not been created counts as closed, so the negative checks hold for it too.
    static bool Open(const Component* page) { return page && page->gameObject().activeSelf(); }
    // Counts the filled images that are switched on, which is what the player sees, not the rating
    // last chosen.
    int LitStars() {
        const auto& stars = RatePage::instance->FillStars;
        return static_cast<int>(std::count_if(stars.begin(), stars.end(), [](const Ref<Object>& s) { return s->activeSelf(); }));
    }
};

TEST_F(ServicePopUps, ALevelInBothListsAsksForARatingFirstAndForASharingOnlyOnceRated) {
    // The same level stands in both lists, so only the order of asking decides which page opens.
    ads().RatingPopInLevels = {3};
    ads().SharingPopInLevels = {3};
    ads().RateCoins = 300;
    ads().ShareCoins = 200;
    WinLevel(3);
    // A tenth of a second past the delay, so that the pop-up is due whatever the frame rounding.
    Seconds(ads().PopUpDelayTime + 0.1);
    ASSERT_TRUE(Open(RatePage::instance.get()));
    EXPECT_FALSE(Open(SharePage::instance.get()));
    EXPECT_EQ(RatePage::instance->Desc->text, "Enjoying Rickshaw Rally? Rate us!");
    EXPECT_EQ(LitStars(), 0);
    EXPECT_FALSE(Shown("RateBtn"));
    EXPECT_FALSE(Shown("ThankYouBtn"));

    // Lit stars stay lit; the button follows the last choice.
    Click("Star4");
    EXPECT_EQ(LitStars(), 4);
    EXPECT_TRUE(Shown("RateBtn"));
    Click("Star2");
    EXPECT_EQ(LitStars(), 4);
    EXPECT_TRUE(Shown("ThankYouBtn"));
    EXPECT_FALSE(Shown("RateBtn"));
    Click("Star5");
    EXPECT_EQ(LitStars(), 5);
    EXPECT_TRUE(Shown("RateBtn"));

    // Counts how often the success callback fires, so a reward granted twice for one press would
    // show.
    int thanked = 0;
    RatePage::RateSuccessCallBack.Connect(*AdManager::instance, [&] { ++thanked; });
    // Read after the win, when the level's prize is already in, so the difference further down is
    // the rating reward alone.
    const int coins = StoreManager::GetCoins();
    Click("RateBtn");
    EXPECT_FALSE(Open(RatePage::instance.get()));
    EXPECT_EQ(Prefs::GetString(ProfileKeys::IsRated), "true");
    EXPECT_EQ(thanked, 1);
    // The store link of the game, as the desktop opens it.
    EXPECT_EQ(opener->opened, (std::vector<std::string>{"https://rickshawrally.example/store/com.rickshawrally.game"}));
    // The reward is not paid at the press but about two seconds later; the extra tenth covers the
    // rounding to frames.
    Seconds(2.1);
    EXPECT_EQ(StoreManager::GetCoins(), coins + 300);
    EXPECT_EQ(CoinsAddedPopUp::instance->Desc->text, "Thank you for Rating!");
    // Left open, this page would still be up when the next level is won.
    CoinsAddedPopUp::instance->Close();

    WinLevel(3);
    // Winning again pays again (level 3 hands over 100 * 3 + 100 = 400), so the sharing reward is
    // measured from here and not from the earlier figure.
    const int afterSecondWin = StoreManager::GetCoins();  // the level's prize paid
    Seconds(ads().PopUpDelayTime + 0.1);
    EXPECT_FALSE(Open(RatePage::instance.get())) << "rated already";
    ASSERT_TRUE(Open(SharePage::instance.get()));
    EXPECT_EQ(SharePage::instance->Desc->text, "Race your friends: share Rickshaw Rally!");
    Click("ShareBtn");
    EXPECT_FALSE(Open(SharePage::instance.get()));
    EXPECT_EQ(Prefs::GetString(ProfileKeys::IsFBShared), "true");
    // The whole list is compared, so this also proves that the link was copied exactly once.
    EXPECT_EQ(clipboard->copied, (std::vector<std::string>{ServiceContent::kShareUrl}));
    EXPECT_TRUE(Shown("Toast"));
    EXPECT_EQ(WebViewController::instance->toastText->text, "Link copied to the clipboard");
    Seconds(2.1);
    EXPECT_EQ(StoreManager::GetCoins(), afterSecondWin + 200);
    EXPECT_EQ(CoinsAddedPopUp::instance->Desc->text, "Thank you for Sharing!");

    CoinsAddedPopUp::instance->Close();
    WinLevel(3);
    Seconds(ads().PopUpDelayTime + 0.1);
    // The third win has both keys stored as "true", so neither page has anything left to ask.
    EXPECT_FALSE(Open(RatePage::instance.get()) || Open(SharePage::instance.get())) << "both done";
}

// Each opening of the level-complete page offers one social service not yet used, in rotation.
TEST_F(ServicePopUps, TheSocialButtonRotatesOverTheServicesNotYetUsed) {
    // The stored number is where the search starts, from 0 for Facebook to 3 for Instagram, and
    // afterwards it is one past the button shown. Stored 1 with Youtube used moves on to index 2,
    // shows Twitter and stores 3. When all four are used, nothing is shown and the number stays as
    // it was.
    struct Case {
        int stored;
        std::vector<std::string_view> used;
        const char* shown;  // none: ""
        int storedAfter;
    };
    using K = ProfileKeys;
    const Case cases[] = {
        {0, {}, "FacebookBtn", 1},
        {1, {K::YoutubeUsed}, "TwitterBtn", 3},
        {3, {K::InstagramUsed}, "FacebookBtn", 1},  // wraps past the end
        {4, {}, "FacebookBtn", 1},                  // the value after Instagram
        {-7, {K::FacebookUsed}, "YoutubeBtn", 2},   // a damaged value starts over
        {2, {K::FacebookUsed, K::YoutubeUsed, K::TwitterUsed}, "InstagramBtn", 4},
        {0, {K::FacebookUsed, K::YoutubeUsed, K::TwitterUsed, K::InstagramUsed}, "", 0},
    };
    const char* buttons[] = {"FacebookBtn", "YoutubeBtn", "TwitterBtn", "InstagramBtn"};
    for (const Case& c : cases) {
        // The cases share a profile, so the marks of the previous case are wiped before this one
        // sets its own.
        for (std::string_view key : {K::FacebookUsed, K::YoutubeUsed, K::TwitterUsed, K::InstagramUsed})
            Prefs::SetString(key, "false");
        for (std::string_view key : c.used) Prefs::SetString(key, "true");
        Prefs::SetInt(K::ScocialBtnType, c.stored);
        WinLevel(1);
        SCOPED_TRACE(std::to_string(c.stored) + " → " + c.shown);
        // All four buttons are compared, so a second one shown beside the right one fails. The
        // empty name matches none of them, which makes the last case expect no button.
        for (const char* button : buttons) EXPECT_EQ(Shown(button), std::string(button) == c.shown) << button;
        EXPECT_EQ(Prefs::GetInt(K::ScocialBtnType), c.storedAfter);
    }

    // Following pays after two seconds, and the service is not offered again.
    for (std::string_view key : {K::FacebookUsed, K::YoutubeUsed, K::TwitterUsed, K::InstagramUsed})
        Prefs::SetString(key, "false");
    Prefs::SetInt(K::ScocialBtnType, 2);
    WinLevel(1);
    EXPECT_EQ(Find("TwitterBtn")->transform().Find("Coins")->gameObject().GetComponent<Text>()->text, "+100");
    const int coins = StoreManager::GetCoins();
    Click("TwitterBtn");
    EXPECT_EQ(opener->opened, (std::vector<std::string>{ServiceContent::kTwitterUrl}));
    EXPECT_EQ(Prefs::GetString(K::TwitterUsed), "true");
    Seconds(2.1);
    EXPECT_EQ(StoreManager::GetCoins(), coins + ServiceContent::kSocialRewardCoins);
    CoinsAddedPopUp::instance->Close();
    // Showing Twitter has moved the number on to 3, which would lead to Instagram anyway. Put back
    // to 2, the search starts at Twitter and has to skip it because it is used.
    Prefs::SetInt(K::ScocialBtnType, 2);
    WinLevel(1);
    EXPECT_TRUE(Shown("InstagramBtn"));
}

TEST_F(ServicePopUps, TheMoreGamesPictureIsTheNextOneAtEachOpeningAndOpensItsGamesPage) {
    ASSERT_EQ(ads().MgImgList.size(), 3u);
    // Unlike the social button's number, this one holds the picture shown last, so the search
    // begins one after it: 2 + 1 is past the end of three pictures and wraps to 0.
    Prefs::SetInt(ProfileKeys::LastShownMGIndex, 2);
    WinLevel(1);
    LCMoreGames& strip = *LCMoreGames::instance;
    EXPECT_TRUE(strip.IsCreatedMGList);
    EXPECT_EQ(strip.MgListCount, 3);
    EXPECT_TRUE(Shown("MGBtn1")) << "after the last picture comes the first";
    EXPECT_FALSE(Shown("MGBtn2") || Shown("MGBtn3"));
    EXPECT_NE(Find("MGBtn1")->GetComponent<Image>()->sprite.texture, 0) << "it shows its picture";
    EXPECT_EQ(Prefs::GetInt(ProfileKeys::LastShownMGIndex), 0);

    // Nothing is stored by hand this time: the 0 left by the previous opening must lead to the
    // second picture.
    WinLevel(1);
    EXPECT_TRUE(Shown("MGBtn2"));
    EXPECT_EQ(Prefs::GetInt(ProfileKeys::LastShownMGIndex), 1);
    Click("MGBtn2");
    // A store link of the configuration, opened as the store's web page.
    EXPECT_EQ(opener->opened, (std::vector<std::string>{"https://rickshawrally.example/store/com.rickshawrally.cargo"}));

    // Far outside 0 to 2, so the strip must fall back to the first picture instead of using it as
    // an index.
    Prefs::SetInt(ProfileKeys::LastShownMGIndex, 41);  // damaged
    WinLevel(1);
    EXPECT_TRUE(Shown("MGBtn1"));
    EXPECT_EQ(Prefs::GetInt(ProfileKeys::LastShownMGIndex), 0);

    // A configuration link that is neither a store link nor http(s) is refused.
    ads().MgLinkToList[0] = "intent://launch#Intent;end";
    // The link was replaced while the first picture was already up. The list of opened addresses
    // still holds just the one from the second picture, so this press opened nothing.
    Click("MGBtn1");
    EXPECT_EQ(opener->opened.size(), 1u);
}

TEST_F(ServicePopUps, TheMenuAdvertFadesInAndItsCloseButtonPopsInAfterTwoAndAHalfSeconds) {
    MenuAdPage& page = *MenuAdPage::instance;
    // The times below count from this call: the picture is about half faded in at 0.5 s and opaque
    // by 1.1 s, the button is still at zero size at 2.4 s and at full size by 3.0 s.
    page.showMenuAd();
    engine.Step();
    // After a single frame both are near zero, which rules out a flash of the full advert or its
    // button before the animation begins.
    EXPECT_LT(page.MenuAdImg->color.a, 0.1f);
    EXPECT_LT(page.CloseBtn->gameObject().transform().localScale().x, 0.01f);
    Seconds(0.5);
    EXPECT_GT(page.MenuAdImg->color.a, 0.35f);
    EXPECT_LT(page.MenuAdImg->color.a, 0.65f);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(page.MenuAdImg->color.a, 1);
    Seconds(1.3);
    EXPECT_LT(page.CloseBtn->gameObject().transform().localScale().x, 0.01f) << "2.4 s: not yet";
    Seconds(0.6);
    EXPECT_NEAR(page.CloseBtn->gameObject().transform().localScale().x, 1, 0.01f);
    // A press on the picture itself does two things: it closes the advert and opens the advertised
    // game's store page.
    Click("MenuAdImg");
    EXPECT_FALSE(MenuAdShown());
    EXPECT_EQ(opener->opened, (std::vector<std::string>{"https://rickshawrally.example/store/com.rickshawrally.tukdash"}));
}

// Who takes the back key, page by page.
TEST_F(ServicePopUps, TheBackKeyClosesTheOpenPopUpFirstThenGoesToThePageAndQuitsOnlyWhereAsked) {
    // Title page: the quit question, closed by a second back; its Yes quits.
    BackKey();
    // BackKey presses and releases over two frames, so each call counts as a new press and not as
    // a key held down.
    ASSERT_TRUE(ExitPopUp::instance->isNativeExtiOpened);
    EXPECT_TRUE(Shown("ExitInNoNet"));
    BackKey();
    EXPECT_FALSE(Shown("ExitInNoNet"));
    EXPECT_FALSE(engine.quitRequested());

    // A pop-up over the title page closes; the quit question does not come with it.
    RatePage::instance->Open();
    BackKey();
    EXPECT_FALSE(RatePage::instance->gameObject().activeSelf());
    // One press must be used up by one page. If it also reached the title page, the quit question
    // would open behind the closing pop-up.
    EXPECT_FALSE(ExitPopUp::instance->isNativeExtiOpened);
    MenuAdPage::instance->showMenuAd();
    BackKey();
    EXPECT_FALSE(MenuAdShown());
    EXPECT_FALSE(ExitPopUp::instance->isNativeExtiOpened);
    // The plus turns each lambda into a plain function pointer. Lambdas have a type of their own
    // each, so without it the two pairs would differ in type and could not stand in one braced
    // list.
    for (auto [open, isOpen] : {std::pair{+[] { LeaderboardPage::instance->Open(); }, +[] { return LeaderboardPage::instance->IsOpen(); }},
                                std::pair{+[] { AchievementsPage::instance->Open(); }, +[] { return AchievementsPage::instance->IsOpen(); }}}) {
        open();
        BackKey();
        EXPECT_FALSE(isOpen());
        EXPECT_FALSE(ExitPopUp::instance->isNativeExtiOpened);
    }
    // The welcome gift stays until claimed: back would lose it for good.
    WelcomeGiftPage::instance->Open();
    BackKey();
    EXPECT_TRUE(WelcomeGiftPage::instance->gameObject().activeSelf());
    EXPECT_FALSE(ExitPopUp::instance->isNativeExtiOpened);
    // Claiming is what closes the gift; left open, it would keep taking the back key in the garage
    // steps below.
    Click("ClaimBtn");

    // The garage: its own back; over a pop-up the pop-up closes and the page stays.
    ASSERT_TRUE(engine.runtime().scenes().LoadSceneNow(SceneNames::CarMenu));
    Seconds(0.5);
    Korvani_MenuManager& garage = *Korvani_MenuManager::Instance;
    using State = Korvani_MenuManager::State;
    garage.Settings();
    ASSERT_EQ(garage.state, State::Settings);
    // Opened on top of Settings, so the first back has two possible takers and the second has only
    // the garage.
    CoinsAddedPopUp::instance->Open(100, AdManager::RewardDescType::Other);
    BackKey();
    EXPECT_FALSE(CoinsAddedPopUp::instance->gameObject().activeSelf());
    EXPECT_EQ(garage.state, State::Settings);
    BackKey();
    EXPECT_EQ(garage.state, State::Main);
    EXPECT_FALSE(ExitPopUp::instance->isNativeExtiOpened) << "the garage's back, not the quit question";
    EXPECT_FALSE(engine.quitRequested());
    // On the garage's main page back quits at once, whereas on the title page it asks first.
    BackKey();
    EXPECT_TRUE(engine.quitRequested()) << "a second back on Main quits";
}

TEST_F(ServicePopUps, DuringARaceTheBackKeyPausesUnlessAPopUpIsOpen) {
    ASSERT_TRUE(engine.runtime().scenes().LoadSceneNow("Track01"));
    Seconds(1);
    Korvani_RaceManager& race = *Korvani_RaceManager::instance;
    race.StartRace();
    Seconds(0.2);
    ASSERT_TRUE(race.raceStarted);
    using RaceState = Korvani_RaceManager::RaceState;
    // Taken before the pop-up opens, so the check proves that the press left the race's state
    // untouched.
    const RaceState running = race._raceState;
    CoinsAddedPopUp::instance->Open(100, AdManager::RewardDescType::Other);
    BackKey();
    EXPECT_FALSE(CoinsAddedPopUp::instance->gameObject().activeSelf());
    EXPECT_EQ(race._raceState, running);
    BackKey();
    EXPECT_EQ(race._raceState, RaceState::Paused);
    // Back also resumes: the race returns to Racing, and the quit question has stayed away
    // throughout.
    BackKey();
    EXPECT_EQ(race._raceState, RaceState::Racing);
    EXPECT_FALSE(ExitPopUp::instance->isNativeExtiOpened);
}

TEST_F(ServicePopUps, TheExitPromptsYesQuitsAndNoKeepsPlaying) {
    BackKey();
    Seconds(1);
    // Click fails the test if the button is not showing, so this also proves that the prompt is
    // up.
    Click("NoBtn");
    EXPECT_FALSE(ExitPopUp::instance->isNativeExtiOpened);
    EXPECT_FALSE(engine.quitRequested());
    // The prompt has to open again here. Had No left it marked as open, this press would close it
    // and Yes could not be clicked.
    BackKey();
    Seconds(1);
    Click("YesBtn");
    EXPECT_TRUE(engine.quitRequested());
}
}  // namespace
