/*
 * Runs the menu pages in a headless engine, one small scene at a time, and checks what their
 * components show, animate, store and load. The base fixture registers a builder under a new name,
 * loads that scene and steps one frame, so test bodies look at components that have already had
 * their first frame. Later frames run when a test steps them, which lets it check both what a call
 * changes at once and what needs time. The title page fixture adds a wired page, a settings
 * pop-up, an advert manager and a sound probe. The last test sends advert calls to a component
 * type picked by template argument.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "menus/FullScreenController.h"
#include "menus/HelpPageHandler.h"
#include "menus/Korvani_LoadingPageHandler.h"
#include "menus/Korvani_MenuPageHandler.h"
#include "menus/Korvani_settingsPageHandler.h"
#include "menus/LoadRotator.h"
#include "menus/MenuAds.h"
#include "menus/PingPongAnim.h"
#include "platform/app/Engine.h"
#include "platform/app/HeadlessBackend.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/core/Tween.h"
#include "platform/render/Screen.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "profile/ProfileKeys.h"
#include "race/Korvani_RaceManager.h"
#include "services/AdManager.h"
#include "tests/support/ButtonSoundProbe.h"
#include "tests/support/LogCapture.h"
#include "vehicles/SoundManager.h"

namespace {

// One scene built by the test's own steps, run by a headless engine at 60 frames per second.
class MenuPages : public ::testing::Test {
public:
    // Each call counts up to a fresh name, so one test can open several scenes in the same engine
    // without reusing a name. A failed load leaves only this function: the first frame is then not
    // run, but the calling test goes on.
    void Open(std::function<void(Scene&)> build) {
        const std::string name = "Page" + std::to_string(++built_);
        engine.runtime().scenes().Register(name, std::move(build));
        ASSERT_TRUE(engine.runtime().scenes().LoadSceneNow(name));
        Frame();
    }
    void Frame() { engine.Step(); }
    // Converts seconds to whole frames. Adding 0.5 before the cast rounds to the nearest frame
    // instead of cutting off, so 0.1 s is 6 frames even if the product lands just under 6, and
    // 1.05 s is 63.
    void Seconds(double s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) Frame();
    }
    std::string ActiveScene() { return engine.runtime().scenes().activeScene().name(); }

    // The test framework builds a new fixture object for each test, so every test starts with its
    // own engine and its own store. The first-launch test relies on that, since it must find no
    // saved preference.
    Engine engine{std::make_unique<HeadlessBackend>(), KeyValueStore::InMemory()};

private:
    int built_ = 0;
};

TEST_F(MenuPages, TheLoadingTextGainsADotEveryTenthOfASecondAndStartsOver) {
    Ref<Korvani_LoadingPageHandler> page;
    Open([&](Scene& s) {
        Object* o = s.CreateObject("Loading");
        page = o->AddComponent<Korvani_LoadingPageHandler>();
        page->LoadingTxt = s.CreateObject("Text", &o->transform())->AddComponent<Text>();
        page->LoadingImg = s.CreateObject("Picture", &o->transform())->AddComponent<Image>();
        // Textures 21 to 23 are told apart from a picture that was not set by their range. Which
        // of the three is picked is left open.
        page->LoadingImgs = {{21}, {22}, {23}};
    });
    const int picture = page->LoadingImg->sprite.texture;
    EXPECT_GE(picture, 21);
    EXPECT_LE(picture, 23);

    page->AnimLoadingTxt();  // the scene's first call
    // Takes one sample right after the call and five more at steps of 0.1 s. The text has four
    // states, so the fifth sample is back at one dot and the sixth shows that the cycle goes on.
    std::vector<std::string> seen{page->LoadingTxt->text};
    for (int i = 0; i < 5; ++i) {
        Seconds(0.1);
        seen.push_back(page->LoadingTxt->text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Loading.", "Loading..", "Loading...", "Loading....", "Loading.",
                                              "Loading.."}));

    // No frame runs between hiding, showing and the check, so the count has to be reset by the
    // activation change itself and not by a later update.
    page->gameObject().SetActive(false);
    page->gameObject().SetActive(true);  // shown again: the count starts over
    EXPECT_EQ(page->count, 0);
}

TEST_F(MenuPages, TheFirstLaunchLeavesFullScreenAndReturnsToItOneSecondLater) {
    // Keeps every request in order, so the test can check how many switches were made as well as
    // their values.
    std::vector<bool> wishes;
    // The handler is set through a static call and holds a reference to the local list. It has to
    // be replaced before the list goes out of scope, which the last line of the test does.
    Screen::SetFullScreenHandler([&](bool on) { wishes.push_back(on); });
    Open([](Scene& s) { s.CreateObject("Screen")->AddComponent<FullScreenController>(); });
    EXPECT_EQ(wishes, std::vector<bool>{false});
    // This is 63 frames, three more than one second, which leaves room for a timer that fires a
    // frame or so late.
    Seconds(1.05);
    EXPECT_EQ(wishes, (std::vector<bool>{false, true}));
    EXPECT_EQ(Prefs::GetInt(ProfileKeys::EnableFullScreen), 1);

    Open([](Scene& s) { s.CreateObject("Screen")->AddComponent<FullScreenController>(); });  // the next launch
    // Waits well past the one second delay, so a repeated switch would have had time to show up as
    // a third entry.
    Seconds(1.5);
    EXPECT_EQ(wishes.size(), 2u);
    Screen::SetFullScreenHandler({});
}

TEST_F(MenuPages, TheHelpPanelShowsTheDescriptionOfTheRaceType) {
    using RaceType = Korvani_RaceManager::RaceType;
    const struct {
        RaceType type;
        int shown;  // −1: none
    } cases[] = {{RaceType::Circuit, 0}, {RaceType::LapKnockout, 1}, {RaceType::Checkpoints, 2}, {RaceType::Drift, -1}};
    LogCapture quiet;  // a race manager without a race complains
    for (const auto& c : cases) {
        SCOPED_TRACE(Korvani_RaceManager::RaceTypeName(c.type));
        Ref<HelpPageHandler> help;
        Open([&](Scene& s) {
            s.CreateObject("Race")->AddComponent<Korvani_RaceManager>()->_raceType = c.type;
            Object* panel = s.CreateObject("Help");
            // The panel is inactive before the handler is added, so what the handler does on being
            // shown waits until its descriptions and the race type are in place.
            panel->SetActive(false);
            help = panel->AddComponent<HelpPageHandler>();
            for (int i = 0; i < 3; ++i) help->Desc.push_back(Ref<Object>(s.CreateObject("Desc", &panel->transform())));
        });
        // Set again after the load through the static instance, so the type in force when the
        // panel is shown is the one from the case, whatever the manager did in its first frame.
        Korvani_RaceManager::instance->_raceType = c.type;
        help->gameObject().SetActive(true);
        // For Circuit the expected states are on, off, off. With −1 no index matches, so all three
        // descriptions must be off. No frame is stepped after activation, so the choice is made
        // while the panel is being shown.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(help->Desc[static_cast<size_t>(i)]->activeSelf(), i == c.shown) << i;
    }
}

TEST_F(MenuPages, TheSpinnerAndThePulseMove) {
    Ref<Object> spinner, pulse;
    Open([&](Scene& s) {
        spinner = s.CreateObject("Spinner");
        spinner->AddComponent<LoadRotator>();
        pulse = s.CreateObject("Pulse");
        PingPongAnim* anim = pulse->AddComponent<PingPongAnim>();
        anim->AnimSpeed = 0.2f;  // 0.1 scale units: half a second per leg
    });
    // Taken after the scene's first frame, so the spinner may already have turned a little. Only
    // the difference from here counts.
    const float before = spinner->transform().localEulerAngles().z;
    Seconds(0.2);
    // Compares by signed difference because an Euler angle can wrap: a turn of −45 degrees from 0
    // may read as 315.
    EXPECT_NEAR(MathUtil::DeltaAngle(before, spinner->transform().localEulerAngles().z), -45, 0.5f);
    Seconds(0.3);
    // Half a second has passed since the first frame, so the scale is at the top of its first leg.
    // One frame moves it by about 0.0033, so the tolerance allows for roughly three frames. The
    // second half second brings it back to 1.
    EXPECT_NEAR(pulse->transform().localScale().x, 1.1f, 0.01f);
    EXPECT_FLOAT_EQ(pulse->transform().localScale().z, 1);
    Seconds(0.5);
    EXPECT_NEAR(pulse->transform().localScale().x, 1.0f, 0.01f);
}

// ---------------------------------------------------------------------------------------------
// The title page

class TitlePage : public MenuPages {
public:
    // Registers an empty target scene before the page opens, because pressing play loads it by
    // name and the load needs something to find.
    void OpenTitle() {
        engine.runtime().scenes().Register("CarMenu", [](Scene&) {});
        Open([this](Scene& s) {
            sound = AddButtonSoundProbe(*s.CreateObject("Sound"));
            ads = s.CreateObject("Ads")->AddComponent<AdManager>();
            Object* o = s.CreateObject("Title");
            Korvani_MenuPageHandler* p = o->AddComponent<Korvani_MenuPageHandler>();
            page = p;
            p->_obj = s.CreateObject("Body", &o->transform());
            p->TitlePatch = s.CreateObject("Patch", &o->transform())->AddComponent<Image>();
            p->StartBtn = s.CreateObject("Start", &o->transform())->AddComponent<Button>();
            p->LoadingObj = s.CreateObject("Loading", &o->transform());
            p->masterVolume = s.CreateObject("Volume", &o->transform())->AddComponent<Slider>();
            // The pop-up is a top-level object and not a child of the title, so it can be hidden
            // and shown without touching the title's own active state.
            Object* popup = s.CreateObject("Settings");
            settings = popup->AddComponent<Korvani_settingsPageHandler>();
            settings->PopUp = s.CreateObject("Panel", &popup->transform());
            settings->CloseBtn = s.CreateObject("Close", &popup->transform())->AddComponent<Button>();
        });
    }
    Ref<SoundManager> sound;
    Ref<AdManager> ads;
    Ref<Korvani_MenuPageHandler> page;
    Ref<Korvani_settingsPageHandler> settings;
};

TEST_F(TitlePage, OpeningRunsTheMenuAdvertsAndTheEntrance) {
    // Saved before the page is built, because the slider is expected to take its starting value
    // from the stored volume.
    Prefs::SetFloat(ProfileKeys::MasterVolume, 0.4f);
    OpenTitle();
    EXPECT_EQ(ads->lastPage, AdManager::PageType::Menu);
    EXPECT_FALSE(page->LoadingObj->activeSelf());
    EXPECT_FLOAT_EQ(page->masterVolume->value(), 0.4f);
    EXPECT_FALSE(settings->gameObject().activeSelf());  // the pop-up hides itself
    // Only the opening frame has run, so the body is still near the start of its way in. One
    // second later it must rest at 0.
    EXPECT_GT(page->_obj->transform().localPosition().y, 900);
    Seconds(1);
    EXPECT_NEAR(page->_obj->transform().localPosition().y, 0, 1e-3f);
    EXPECT_FLOAT_EQ(page->TitlePatch->fillAmount, 1);
    Seconds(1);  // 1.6 s on: the start button pulses between 0.9 and 1
    // The exact phase of the pulse is not fixed here, so the check covers the range, with a small
    // allowance for rounding, and that a tween is still running.
    const float s = page->StartBtn->transform().localScale().x;
    EXPECT_GE(s, 0.9f - 1e-4f);
    EXPECT_LE(s, 1.0f + 1e-4f);
    EXPECT_TRUE(Tween::IsTweening(page->StartBtn->gameObject()));
}

TEST_F(TitlePage, TheVolumeSliderWritesAtEveryChangeAndTheVolumeFollows) {
    OpenTitle();
    for (float v : {0.7f, 0.2f}) {
        // No frame is stepped before the checks, so storing the value and applying it to the
        // listener both have to happen inside this call. The second value shows that later changes
        // count too.
        page->masterVolume->SetValue(v);
        EXPECT_FLOAT_EQ(Prefs::GetFloat(ProfileKeys::MasterVolume), v);
        EXPECT_FLOAT_EQ(AudioListener::volume(), v);
    }
}

TEST_F(TitlePage, PlayLoadsTheGarageBehindTheLoadingCover) {
    OpenTitle();
    page->PlayClick();
    // The cover and the sound are checked before the next frame, because that frame switches the
    // active scene away from the title.
    EXPECT_TRUE(page->LoadingObj->activeSelf());
    EXPECT_TRUE(ButtonSounded(*sound));
    Frame();
    EXPECT_EQ(ActiveScene(), "CarMenu");
}

TEST_F(TitlePage, TheSettingsPopUpSpringsInAndClosingReplaysTheTitle) {
    OpenTitle();
    // Lets the first entrance finish and the body come to rest at 0. The height above 900 at the
    // end can then only come from a replay.
    Seconds(2);
    page->SettingsClick();
    EXPECT_TRUE(settings->gameObject().activeSelf());
    // Checked without a frame in between: the click itself must set the button to zero size, so
    // that the spring starts from nothing.
    EXPECT_FLOAT_EQ(settings->CloseBtn->transform().localScale().x, 0);
    Seconds(1);
    EXPECT_NEAR(settings->CloseBtn->transform().localScale().x, 1, 1e-3f);
    EXPECT_NEAR(settings->PopUp->transform().localPosition().y, 0, 1e-3f);
    settings->Close();
    EXPECT_FALSE(settings->gameObject().activeSelf());
    EXPECT_GT(page->_obj->transform().localPosition().y, 900);  // the entrance again
}

}  // namespace

namespace {

// An advert orchestrator that offers what the menus ask of one, to show the calls go through.
class OfferingAds : public Component {
public:
    enum class PageType { Menu = 0 };
    // Forwarded calls look for their receiver here. It stays null until the test sets it, which
    // gives the case with no orchestrator.
    static inline Ref<OfferingAds> instance;
    // Keeps the level only; the page type and the last number are dropped.
    void RunActions(PageType, int lvlNo, int) { lastLevel = lvlNo; }
    // Answers inside the call, so the test can read the results right after it without stepping
    // frames.
    void ShowRewardVideoWithCallback(std::function<void(bool)> onDone) { onDone(watched); }
    void ShowToast(const std::string& text) { toasts.push_back(text); }
    bool watched = true;
    int lastLevel = 0;
    std::vector<std::string> toasts;
};

TEST_F(MenuPages, AdvertCallsReachAnOrchestratorThatOffersThemAndAreSkippedOtherwise) {
    bool heard = false;
    // With no instance the callback is dropped altogether; it is not called with false. Code that
    // pays a reward from the callback therefore does nothing.
    MenuAds::ShowRewardVideoWithCallback<OfferingAds>([&](bool) { heard = true; });
    EXPECT_FALSE(heard);  // none exists
    Ref<OfferingAds> ads;
    Open([&](Scene& s) { ads = s.CreateObject("Ads")->AddComponent<OfferingAds>(); });
    OfferingAds::instance = ads;
    std::vector<bool> results;
    // Uses both outcomes, so a forwarder that passed on a constant would be caught.
    for (bool watched : {true, false}) {
        ads->watched = watched;
        MenuAds::ShowRewardVideoWithCallback<OfferingAds>([&](bool w) { results.push_back(w); });
    }
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    MenuAds::ShowToast<OfferingAds>("Coins Added");
    MenuAds::RunActions<OfferingAds>(OfferingAds::PageType::Menu, 3, 0);
    EXPECT_EQ(ads->toasts, std::vector<std::string>{"Coins Added"});
    EXPECT_EQ(ads->lastLevel, 3);

    heard = false;  // the game's orchestrator does not offer videos yet: nothing is paid
    MenuAds::ShowRewardVideoWithCallback([&](bool) { heard = true; });
    EXPECT_FALSE(heard);
}

}  // namespace
