#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "common/SceneNames.h"
#include "content/ServiceContent.h"
#include "platform/app/Engine.h"
#include "platform/app/HeadlessBackend.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputFeed.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "profile/ProfileKeys.h"
#include "race/RaceHandOver.h"
#include "race_ui/Korvani_RaceUI.h"
#include "scenes/GameScenes.h"
#include "services/AdManager.h"
#include "services/MenuAdPage.h"
#include "services/XMLReader.h"
#include "tests/support/AutopilotWin.h"
#include "tests/support/EngineRun.h"
#include "tests/support/RecordingClipboard.h"
#include "tests/support/RecordingUrlOpener.h"

// The whole game in a headless engine as a returning player meets it, with the built-in
// configuration (network, the menu advert and three more-games pictures), a URL opener and a
// clipboard that record what they were asked.
class ServicePopUpsFixture : public ::testing::Test {
protected:
    ServicePopUpsFixture() {
        GameScenes::Register(engine.runtime().scenes(), engine.runtime().resources());
        auto openerOwned = std::make_unique<RecordingUrlOpener>();
        auto clipboardOwned = std::make_unique<RecordingClipboard>();
        opener = openerOwned.get();
        clipboard = clipboardOwned.get();
        engine.UseUrlOpener(std::move(openerOwned));
        engine.UseClipboard(std::move(clipboardOwned));
    }

    // The title page after the boot, its menu advert shown and closed.
    void BootToTitle() {
        Prefs::SetString(ProfileKeys::IsGotWelcomeGift, "true");
        engine.serviceOptions().configUrl = ServiceContent::BuiltInServerBase();
        ASSERT_TRUE(engine.runtime().scenes().LoadSceneNow(SceneNames::Boot));
        ASSERT_TRUE(RunUntil([&] {
            return SceneName() == SceneNames::MainMenu && XMLReader::instance->sequencesEnded() && MenuAdShown();
        }));
        MenuAdPage::instance->Close();
    }
    // A career level won on the first track as its level card starts it: past the nitro offer and
    // the help page by their buttons, the rickshaw on autopilot, the computer racers held on the
    // grid once the race is on (the pages are under test, not the racing), to the level-complete
    // page.
    void WinLevel(int level) {
        RaceHandOver::LvlNo = level;
        RaceHandOver::LvlReward = 100 * level + 100;  // what the level card hands over
        ASSERT_TRUE(engine.runtime().scenes().LoadSceneNow("Track01"));
        Scene& race = engine.runtime().scenes().activeScene();
        Seconds(1);
        Transform* noNitro = Find("NitroPopPanel")->transform().Find("CloseButton");
        ASSERT_NE(noNitro, nullptr);
        noNitro->gameObject().GetComponent<Button>()->Click();
        Seconds(1.5);
        if (Shown("HelpPanel")) Click("ContinueButton");
        ASSERT_NO_FATAL_FAILURE(WinByAutopilot(race, [this] { engine.Step(); }));
        Seconds(2);  // the level-complete page has slid in
        ASSERT_TRUE(Shown("LevelCompletePage"));
    }

    // Frames until done() holds or `seconds` of wall time have passed; false on time-out.
    bool RunUntil(const std::function<bool()>& done, double seconds = 20) { return RunEngineUntil(engine, done, seconds); }
    void Seconds(double s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) engine.Step();
    }
    void BackKey() {
        engine.input().feed().KeyDown(KeyCode::Escape);
        engine.Step();
        engine.input().feed().KeyUp(KeyCode::Escape);
        engine.Step();
    }

    std::string SceneName() { return std::string(engine.runtime().scenes().activeScene().name()); }
    // An active object of that name in the game's scene or among the kept pages.
    Object* Find(const std::string& name) {
        SceneManager& scenes = engine.runtime().scenes();
        Object* found = scenes.activeScene().Find(name);
        return found ? found : scenes.persistentScene().Find(name);
    }
    bool Shown(const std::string& name) {
        const Object* o = Find(name);
        return o && o->activeInHierarchy();
    }
    void Click(const std::string& name) {
        Object* o = Find(name);
        ASSERT_TRUE(o && o->activeInHierarchy()) << name << " is not shown";
        o->GetComponent<Button>()->Click();
    }
    static bool MenuAdShown() { return MenuAdPage::instance && MenuAdPage::instance->Page->activeSelf(); }
    AdManager& ads() { return *AdManager::instance.get(); }

    Engine engine{std::make_unique<HeadlessBackend>(), KeyValueStore::InMemory()};
    RecordingUrlOpener* opener = nullptr;
    RecordingClipboard* clipboard = nullptr;
};
