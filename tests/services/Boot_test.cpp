// The boot through the boot scene: welcome gift or menu, the 8 s wait for the menu picture, the
// session count, and the remote configuration from a loopback server, whole and failing.
#include <fstream>
#include <sstream>

#include "BootFixture.h"
#include "content/ServiceContent.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "profile/StoreManager.h"
#include "services/CoinsAddedPopUp.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {
std::string ContentFile(const std::string& path) {
    const std::string base = ServiceContent::BuiltInServerBase().substr(std::string("file://").size());
    std::ifstream in(base + "/" + path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The fault cases further down edit this text by searching for RotationType="2", <Desc and
// <Addelay, so those spellings must stay, and Desc must stay ahead of Addelay. The order of the
// elements also matters: what precedes a fault is applied, what follows it is not.
const std::string kCommon = R"(<GameData>
  <PopUpLvls RateInLvls="3_7" ShareInLvls="5"/>
  <Coins RateCoins="300" ShareCoins="200"/>
  <AdType RotationType="2" RotationRewardType="3_1"/>
  <Desc RateDesc="Rate us" ShareDesc="Share us"/>
  <Addelay lcaddelay="1.5" lfaddelay="2" prelfdelay="0.25" upldelay="0.5" Addelay="30"/>
  <shareLink urlFB="https://example.test/share"/>
  <AdIn pages="1_2_3_4_5_6_7_8"/>
  <Notification onesignal="app_sender"/>
  <moregames mgImgLink1="pics/a.png" mgImgLink3="pics/a.png" mgLinkto1="https://example.test/1" mgLinkto2="https://example.test/2"/>
</GameData>)";

// Both elements name the same picture but different links, so the links show which element was
// used.
const std::string kMenuAd = R"(<games>
  <common mimg="pics/menu.png" linkto="https://example.test/common" MgLink="c" exitLink="c"/>
  <com.rickshawrally.game onesignal="own_ids" mimg="pics/menu.png" linkto="https://example.test/menu" MgLink="https://example.test/mg" exitLink="https://example.test/exit"/>
</games>)";

}  // namespace

TEST_F(BootTest, FirstLaunchShowsTheWelcomeGiftAndOpensTheMenuOnlyOnceItIsClaimed) {
    const int coinsBefore = StoreManager::GetCoins();
    Boot("none");
    RunFrames(900);  // 15 s: far past the menu's longest wait
    EXPECT_TRUE(GiftShowing());
    EXPECT_FALSE(MenuShowing());
    // The service holds the count from before this launch, 0, while the stored value has already
    // been raised to 1 for the next one.
    EXPECT_EQ(ads().SessionCount, 0);
    EXPECT_EQ(Prefs::GetInt(ProfileKeys::SessionCount), 1);
    // The flag is stored while the gift is still open and unclaimed, so it records that the gift
    // was shown, not that its coins were paid.
    EXPECT_EQ(Prefs::GetString(ProfileKeys::IsGotWelcomeGift), "true");

    Transform* claim = WelcomeGiftPage::instance->gameObject().transform().Find("PopUp")->Find("ClaimBtn");
    ASSERT_NE(claim, nullptr);
    claim->gameObject().GetComponent<Button>()->Click();
    EXPECT_EQ(StoreManager::GetCoins(), coinsBefore + ServiceContent::kWelcomeGiftReward);
    EXPECT_FALSE(GiftShowing());
    EXPECT_FALSE(CoinsAddedPopUp::instance->gameObject().activeSelf()) << "the gift pays without the coins pop-up";
    // The wait for the menu picture is measured from the claim, not from the boot, which already
    // lies 15 s back.
    const float claimedAt = Time::time();
    ASSERT_TRUE(RunUntil([&] { return MenuShowing(); }));
    EXPECT_NEAR(Time::time() - claimedAt, 8, 0.1f) << "no menu picture without network: the full wait";
}

TEST_F(BootTest, ReturningPlayerWithoutNetworkKeepsTheDefaultsAndReachesTheMenuAfterEightSeconds) {
    ReturningPlayer();
    Prefs::SetInt(ProfileKeys::SessionCount, 4);
    // Must exist before Boot, since the missing network may be reported while the scene loads.
    LogCapture log;
    Boot("none");
    // The engine has run no frames before this, so the game time at which the menu opens is also
    // the length of the wait.
    EXPECT_NEAR(SecondsUntil([&] { return MenuShowing(); }), 8, 0.1f);
    EXPECT_EQ(ads().SessionCount, 4);
    EXPECT_EQ(Prefs::GetInt(ProfileKeys::SessionCount), 5);
    EXPECT_EQ(log.Count("No Internet Connection to get XML data"), 1);
    EXPECT_EQ(ads().RotationAdsList, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ads().AdDelay, 90);
}

TEST_F(BootTest, BuiltInFilesGiveTheMenuAdvertAndTheMoreGamesPictures) {
    ReturningPlayer();
    Boot(ServiceContent::BuiltInServerBase());
    // The menu waits only for its own picture. The more-games pictures may come later, so the
    // reader's sequences must have ended too before the lists are checked.
    const float seconds = SecondsUntil([&] { return MenuShowing() && reader().sequencesEnded(); });
    EXPECT_LT(seconds, 1) << "the picture arrived: no need to wait";
    ASSERT_NE(ads().menuAdImg, nullptr);
    EXPECT_EQ(ads().MgImgList.size(), 3u);
    for (const auto& picture : ads().MgImgList) EXPECT_NE(picture, nullptr);
    EXPECT_EQ(ads().RateCoins, 300);
}

TEST_F(BootTest, ServedFilesOverwriteTheTunablesAndEachPictureIsFetchedOnce) {
    LoopbackHttpServer server;
    // The addresses are set up before Boot because the requests start with it; one that is asked
    // for too early would count as missing.
    server.Serve("/ads2018/allcomman.xml", kCommon);
    server.Serve("/ads2018/Racing.xml", kMenuAd);
    server.Serve("/ads2018/pics/a.png", ContentFile("ads2018/pictures/more-games-1.png"), 200, "image/png");
    server.Serve("/ads2018/pics/menu.png", ContentFile("ads2018/pictures/menu-advert.png"), 200, "image/png");
    ReturningPlayer();
    Boot(server.Url(""));
    const float seconds = SecondsUntil([&] { return MenuShowing() && reader().sequencesEnded(); });
    EXPECT_LT(seconds, 8);

    AdManager& a = ads();
    EXPECT_EQ(a.RatingPopInLevels, (std::vector<int>{3, 7}));
    EXPECT_EQ(a.SharingPopInLevels, (std::vector<int>{5}));
    EXPECT_EQ(a.RateCoins, 300);
    EXPECT_EQ(a.ShareCoins, 200);
    EXPECT_EQ(a.RotationAdsList, (std::vector<int>{2}));
    EXPECT_EQ(a.AdIndexAtRAdsList, 0);
    EXPECT_EQ(a.RotationVideoAdsList, (std::vector<int>{3, 1}));
    EXPECT_EQ(a.RateDesc, "Rate us");
    EXPECT_FLOAT_EQ(a.LcAdDelay, 1.5f);
    EXPECT_FLOAT_EQ(a.LfAdDelay, 2);
    EXPECT_FLOAT_EQ(a.PreLfAdDelay, 0.25f);
    // The file has a single 0.5, in upldelay, and both this field and the upgrade delay are
    // expected to hold it.
    EXPECT_FLOAT_EQ(a.LsAdDelay, 0.5f);
    EXPECT_FLOAT_EQ(a.UpgradeAdDelay, 0.5f);
    EXPECT_EQ(a.AdDelay, 30);
    // Minus the delay, so the first interstitial is not held back: at time 0 the gap is already 0
    // - (-30) = 30 s. It has to follow whenever the delay changes.
    EXPECT_FLOAT_EQ(a.LastAdShownTime, -30);
    EXPECT_EQ(a.ShareUrl, "https://example.test/share");
    EXPECT_EQ(a.AdInPages, (std::array<int, 6>{1, 2, 3, 4, 5, 6})) << "only the first six values";
    EXPECT_EQ(a.MenuAdLinkTo, "https://example.test/menu") << "the game's own element wins over common";
    EXPECT_EQ(a.ExitLink, "https://example.test/exit");
    // Both files name push identifiers; whichever arrived last is used.
    EXPECT_TRUE(reader().pushAppId == "own" || reader().pushAppId == "app") << reader().pushAppId;
    // Numbers 1 and 3 present, 2 missing: two pictures in that order, one address, one download.
    ASSERT_EQ(a.MgImgLinkList.size(), 2u);
    EXPECT_EQ(a.MgImgLinkList[0], server.Url("/ads2018/pics/a.png"));
    EXPECT_EQ(a.MgLinkToList.size(), 2u);
    ASSERT_EQ(a.MgImgList.size(), 2u);
    EXPECT_NE(a.MgImgList[1], nullptr);
    // The two entries are one shared picture, not two equal copies, which fits the single request
    // counted below.
    EXPECT_EQ(a.MgImgList[0], a.MgImgList[1]);
    EXPECT_EQ(server.RequestsFor("/ads2018/pics/a.png"), 1);
    ASSERT_NE(a.menuAdImg, nullptr);
    EXPECT_EQ(a.menuAdImg->width, 640);
}

// Each way the server can fail: the defaults (or what the file applied before the fault) stay,
// one line says what went wrong, and the menu still opens within 8 s.
TEST_F(BootTest, EveryServerFaultKeepsTheValuesAndStillReachesTheMenu) {
    struct Case {
        const char* name;
        std::function<void(LoopbackHttpServer&)> setUp;
        const char* logged;        // part of the one warning
        int rateCoins;             // applied before the fault, or the default 0
        std::vector<int> rotation; // likewise
        bool menuPicture;          // the menu advert picture still arrives
    };
    const std::string closed = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort());
    // Serves the menu file and its picture intact, so that only the common file is at fault. Used
    // alone it makes the 404 case, because the common file's address is then never set up.
    const auto menuFiles = [](LoopbackHttpServer& s) {
        s.Serve("/ads2018/Racing.xml", kMenuAd);
        s.Serve("/ads2018/pics/menu.png", ContentFile("ads2018/pictures/menu-advert.png"), 200, "image/png");
    };
    const std::vector<Case> cases = {
        {"404", [&](LoopbackHttpServer& s) { menuFiles(s); }, "error DoSomething", 0, {1, 2, 3}, true},
        {"malformed", [&](LoopbackHttpServer& s) { menuFiles(s); s.Serve("/ads2018/allcomman.xml", "<GameData><Coins"); },
         "Error loading", 0, {1, 2, 3}, true},
        {"reset mid-body", [&](LoopbackHttpServer& s) { menuFiles(s); s.ResetMidBody("/ads2018/allcomman.xml", 5000, 100); },
         "error DoSomething", 0, {1, 2, 3}, true},
        {"100 MB body", [&](LoopbackHttpServer& s) { menuFiles(s); s.Huge("/ads2018/allcomman.xml", 100u << 20, true); },
         "error DoSomething", 0, {1, 2, 3}, true},
        {"non-numeric list item",
         [&](LoopbackHttpServer& s) {
             menuFiles(s);
             std::string file = kCommon;
             // The 16 characters of RotationType="2" become RotationType="2_x". The valid 2 is not
             // kept: the whole list is refused and the default {1, 2, 3} stays. RateCoins is 300
             // all the same, since Coins was read earlier.
             file.replace(file.find("RotationType=\"2\""), 16, "RotationType=\"2_x\"");
             s.Serve("/ads2018/allcomman.xml", file);
         },
         "AdType.RotationType", 300, {1, 2, 3}, true},
        {"missing element",
         [&](LoopbackHttpServer& s) {
             menuFiles(s);
             std::string file = kCommon;
             // Cuts out the Desc element. Reading stops there, after Coins and AdType, so 300 and
             // {2} are applied while the delay of 30 in the following Addelay element is not.
             file.erase(file.find("<Desc"), file.find("<Addelay") - file.find("<Desc"));
             s.Serve("/ads2018/allcomman.xml", file);
         },
         "Desc.RateDesc", 300, {2}, true},
        {"non-picture",
         [&](LoopbackHttpServer& s) {
             s.Serve("/ads2018/Racing.xml", kMenuAd);
             // The request itself succeeds with status 200; the fault shows only when the body is
             // decoded as a picture. The common file is not served either, hence the default
             // values in this case.
             s.Serve("/ads2018/pics/menu.png", "<html>not a picture</html>", 200, "text/html");
         },
         "menuAd not loaded", 0, {1, 2, 3}, false},
        {"never answers",
         [&](LoopbackHttpServer& s) {
             // A request that hangs gives no error to report, so no warning is expected and the
             // menu has to open on its own time limit.
             s.NeverAnswer("/ads2018/allcomman.xml");
             s.NeverAnswer("/ads2018/Racing.xml");
         },
         nullptr, 0, {1, 2, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine with an empty store for each case keeps values applied in one from leaking
        // into the next. The fixture's own engine is never booted here, so the scenes are
        // registered again for this one.
        Engine fresh{std::make_unique<HeadlessBackend>(), KeyValueStore::InMemory()};
        fresh.runtime().scenes().Register(SceneNames::Boot, [](Scene& scene) { BootSceneBuilder::Build(scene); });
        fresh.runtime().scenes().Register(SceneNames::MainMenu, [](Scene&) {});
        Prefs::SetString(ProfileKeys::IsGotWelcomeGift, "true");
        LoopbackHttpServer server;
        c.setUp(server);
        LogCapture log;
        fresh.serviceOptions().configUrl = server.Url("");
        ASSERT_TRUE(fresh.runtime().scenes().LoadSceneNow(SceneNames::Boot));
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The fixture's RunUntil steps the fixture's engine, so the loop is written out here for
        // the fresh one. The limit of 20 s is wall time, while the check after it measures game
        // time.
        while (fresh.runtime().scenes().activeScene().name() != SceneNames::MainMenu &&
               std::chrono::steady_clock::now() < until) {
            fresh.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_LE(Time::time(), 8.05f);
        ASSERT_EQ(fresh.runtime().scenes().activeScene().name(), SceneNames::MainMenu);
        // Let what is still under way end (never-answering requests are left running).
        const auto settle = std::chrono::steady_clock::now() + std::chrono::seconds(c.logged ? 10 : 0);
        // The menu can open while the common file is still loading, so its warning and values may
        // come later than the menu.
        while (!XMLReader::instance->sequencesEnded() && std::chrono::steady_clock::now() < settle) {
            fresh.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        AdManager& a = *AdManager::instance.get();
        EXPECT_EQ(a.RateCoins, c.rateCoins);
        EXPECT_EQ(a.RotationAdsList, c.rotation);
        // Holds in every case because each fault strikes before the Addelay element is applied.
        EXPECT_EQ(a.AdDelay, 90);
        EXPECT_EQ(a.menuAdImg != nullptr, c.menuPicture);
        if (c.logged) {
            // Exactly one: a fault must neither pass in silence nor be reported repeatedly.
            int warnings = 0;
            for (const auto& line : log.lines())
                if (line.level == LogLevel::Warning && line.text.find(c.logged) != std::string::npos) ++warnings;
            EXPECT_EQ(warnings, 1) << c.logged;
        }
    }
}
