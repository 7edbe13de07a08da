/*
 * Runs the headless game three times in a row on one temporary profile folder and compares how
 * each launch signs in. Each launch builds its own engine and fills a SignIns record. The order
 * matters, because the later launches depend on what the first one left in the folder.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/app/Engine.h"
#include "platform/app/HeadlessBackend.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/sdk/StandInGameServices.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "profile/ProfileKeys.h"
#include "scenes/GameScenes.h"
#include "services/WelcomeGiftPage.h"
#include "tests/store/TempDirectory.h"

namespace {
// The counts start at -1 so that a launch that stops at an assertion before filling them cannot
// pass for a real 0 or 1.
struct SignIns {
    int interactive = -1, silent = -1;
    bool signedIn = false;
};

// One launch of the game on the profile folder, through the boot to the title page and a second
// there; a first launch claims the welcome gift on the way.
void LaunchToTitle(const TempDirectory& profile, bool first, SignIns& seen) {
    Engine engine(std::make_unique<HeadlessBackend>(), KeyValueStore::Open(profile.path()));
    engine.serviceOptions().configUrl = "none";
    GameScenes::Register(engine.runtime().scenes(), engine.runtime().resources());
    SceneManager& scenes = engine.runtime().scenes();
    ASSERT_TRUE(scenes.LoadSceneNow("Boot"));
    engine.Step();
    if (first) {
        ASSERT_TRUE(WelcomeGiftPage::instance && WelcomeGiftPage::instance->gameObject().activeSelf());
        WelcomeGiftPage::instance->ClaimBtn->Click();
    }
    // The cap of 1200 steps turns a boot that never reaches the title into a failed assertion
    // below instead of an endless loop.
    for (int i = 0; i < 1200 && scenes.activeScene().name() != "MainMenu"; ++i) engine.Step();
    ASSERT_EQ(scenes.activeScene().name(), "MainMenu");
    for (int i = 0; i < 60; ++i) engine.Step();
    // Copied out here because the engine, and the services it hands out, end with this function.
    seen = {engine.gameServices().interactiveSignIns(), engine.gameServices().silentSignIns(),
            engine.gameServices().IsAuthenticated()};
}
}  // namespace

TEST(GameServicesLaunches, TheFirstTitleVisitSignsInOnceWithTheSignInPageAndLaterLaunchesSilently) {
    TempDirectory profile;
    SignIns first, second, third;
    // A failed ASSERT inside LaunchToTitle only returns from that function; this wrapper ends the
    // test too.
    ASSERT_NO_FATAL_FAILURE(LaunchToTitle(profile, true, first));
    EXPECT_EQ(first.interactive, 1);
    EXPECT_EQ(first.silent, 0);
    EXPECT_TRUE(first.signedIn);
    for (SignIns* later : {&second, &third}) {
        ASSERT_NO_FATAL_FAILURE(LaunchToTitle(profile, false, *later));
        EXPECT_EQ(later->interactive, 0);
        EXPECT_EQ(later->silent, 1);
        EXPECT_TRUE(later->signedIn);
    }
    // Opened afresh after the launches' engines are gone, so the value comes from the profile
    // folder.
    auto store = KeyValueStore::Open(profile.path());
    EXPECT_EQ(store->GetString(ProfileKeys::IsGoogleAuthenticate), "true");
}
