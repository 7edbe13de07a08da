#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "common/SceneNames.h"
#include "platform/app/Engine.h"
#include "platform/app/HeadlessBackend.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "profile/ProfileKeys.h"
#include "scenes/BootSceneBuilder.h"
#include "services/AdManager.h"
#include "services/WelcomeGiftPage.h"
#include "services/XMLReader.h"
#include "tests/support/EngineRun.h"

// The game's boot scene in a headless engine, with an empty stand-in at the menu's build
// position; the services' files come from configUrl (none: no network).
class BootTest : public ::testing::Test {
protected:
    BootTest() {
        SceneManager& scenes = engine.runtime().scenes();
        scenes.Register(SceneNames::Boot, [](Scene& scene) { BootSceneBuilder::Build(scene); });
        scenes.Register(SceneNames::MainMenu, [](Scene&) {});
    }

    // A returning player: the welcome gift was taken on an earlier launch.
    void ReturningPlayer() { Prefs::SetString(ProfileKeys::IsGotWelcomeGift, "true"); }

    void Boot(const std::string& configUrl) {
        engine.serviceOptions().configUrl = configUrl;
        ASSERT_TRUE(engine.runtime().scenes().LoadSceneNow(SceneNames::Boot));
    }

    // Frames until done() holds or `seconds` of wall time have passed; false on time-out.
    bool RunUntil(const std::function<bool()>& done, double seconds = 20) { return RunEngineUntil(engine, done, seconds); }
    // Game seconds at which done() first holds.
    float SecondsUntil(const std::function<bool()>& done) {
        EXPECT_TRUE(RunUntil(done)) << "never happened";
        return Time::time();
    }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }

    bool MenuShowing() { return engine.runtime().scenes().activeScene().name() == SceneNames::MainMenu; }
    AdManager& ads() { return *AdManager::instance.get(); }
    XMLReader& reader() { return *XMLReader::instance.get(); }
    bool GiftShowing() {
        const WelcomeGiftPage* gift = WelcomeGiftPage::instance.get();
        return gift && gift->gameObject().activeSelf();
    }

    Engine engine{std::make_unique<HeadlessBackend>(), KeyValueStore::InMemory()};
};
