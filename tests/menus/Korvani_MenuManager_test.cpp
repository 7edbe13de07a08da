/*
 * Checks how the garage moves between its pages and how the settings page stores and restores its
 * values. The page tests walk there through real buttons, then press the back key or the settings
 * button and compare state, panels and active scene. The settings tests go both ways: a control
 * writes its key, and a key written before opening comes back in the control. The last test enters
 * through the static next-level call, which skips the first two pages and lands straight on the
 * level page.
 */
#include "menus/Korvani_MenuManager.h"

#include <gtest/gtest.h>

#include "menus/GraphicsQuality.h"
#include "platform/audio/AudioListener.h"
#include "profile/ProfileKeys.h"
#include "profile/StoreManager.h"
#include "tests/menus/MenuFixture.h"

namespace {

class MenuStates : public MenuFixture {};

TEST_F(MenuStates, TheGarageOpensOnTheGameModePageWithOnlyItsPanelShown) {
    OpenGarage();
    EXPECT_EQ(menu().state, State::GameMode);
    EXPECT_TRUE(Shown(menu().GameModePanel));
    for (const Ref<Object>* p : {&menu().mainPanel, &menu().vehicleSelectPanel, &menu().trackSelectPanel,
                                 &menu().customizePanel, &menu().settingsPanel, &menu().loadingPanel})
        EXPECT_FALSE(Shown(*p)) << (*p)->name();
    // The arrow and the cart are children of the menu root, so hiding the page panels does not
    // hide them and they need checks of their own.
    EXPECT_FALSE(Shown(menu().upgradeNextArrow));
    EXPECT_FALSE(Shown(menu().cart));
    EXPECT_EQ(TextOf(menu().menuState), "");  // not the vehicle page's title, set while preparing it
}

// Each row reaches a page through its buttons, then presses the back key once.
TEST_F(MenuStates, TheBackKeyFollowsTheTableOfStates) {
    struct Case {
        const char* name;
        // Receives the running test as its base class, which works from a plain lambda because the
        // fixture's helpers are public.
        std::function<void(MenuStates&)> reach;
        State before, after;
        const char* scene;  // the scene active afterwards
    };
    const std::vector<Case> cases = {
        {"vehicle page", [](MenuStates& t) { t.ToVehiclePage(); }, State::VehicleSelect, State::GameMode, "CarMenu"},
        {"level page", [](MenuStates& t) { t.ToLevelPage(); }, State::TrackSelect, State::VehicleSelect, "CarMenu"},
        {"customize", [](MenuStates& t) { t.ToCustomize(); }, State::Customize, State::VehicleSelect, "CarMenu"},
        {"settings", [](MenuStates& t) { t.ToVehiclePage(); t.Click(t.settingsButton); }, State::Settings, State::Main,
         "CarMenu"},
        {"loading",
         [](MenuStates& t) {
             t.ToLevelPage();
             t.Click(t.playButtons[0]);
             // The load operation exists once a level has been played. Holding its activation
             // keeps "CarMenu" active, so the back key can be shown to do nothing to the state
             // while loading.
             t.menu().async->allowSceneActivation = false;  // hold the race scene back
         }, State::Loading, State::Loading,
         "CarMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row's walk begins by loading the garage again, so no row depends on the page where
        // the previous one ended.
        c.reach(*this);
        ASSERT_EQ(menu().state, c.before);
        // One frame with the key held, in place of BackKey's two, so state, scene and sound are
        // read right after the frame of the press.
        engine.input().feed().KeyDown(KeyCode::Escape);
        Frame();
        EXPECT_EQ(menu().state, c.after);
        EXPECT_EQ(ActiveScene(), c.scene);
        EXPECT_TRUE(ButtonSounded(*sound));
        engine.input().feed().KeyUp(KeyCode::Escape);
    }
}

TEST_F(MenuStates, BackOnTheGameModePageGoesToTheTitleScene) {
    OpenGarage();
    BackKey();
    // The first page has no page before it in the garage, so back leaves the scene.
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

TEST_F(MenuStates, SettingsReturnsToTheRememberedPageButBackGoesToMainAndThenQuits) {
    ToVehiclePage();
    Click(settingsButton);
    EXPECT_EQ(menu().state, State::Settings);
    EXPECT_TRUE(Shown(menu().settingsPanel));
    EXPECT_EQ(TextOf(menu().menuState), "SETTINGS");
    // The settings button works as a toggle: pressed again it returns to the page it was opened
    // from.
    Click(settingsButton);
    EXPECT_EQ(menu().state, State::VehicleSelect);
    EXPECT_TRUE(Shown(menu().vehicleSelectPanel));

    Click(settingsButton);
    BackKey();
    EXPECT_EQ(menu().state, State::Main);
    EXPECT_TRUE(Shown(menu().mainPanel));
    // The first back merely leaves settings for the main page; a second one, pressed on that page,
    // is what asks the engine to quit.
    EXPECT_FALSE(engine.quitRequested());
    BackKey();
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(MenuStates, TheVehiclePageStartsOnTheFirstVehicleAndBackRestoresTheSelectedOne) {
    // Stored before the garage opens; 2 is the list index of the third vehicle.
    Prefs::SetInt(ProfileKeys::SelectedVehicle, 2);
    ToVehiclePage();
    EXPECT_EQ(menu().vehicleIndex, 0);
    EXPECT_EQ(TextOf(menu().vehicleName), "Auto");
    // Leaving the page puts the index back to the stored selection, 2, so entering again shows the
    // third vehicle instead of the first.
    BackKey();
    Click(modeButtons[0]);
    EXPECT_EQ(menu().vehicleIndex, 2);
    EXPECT_EQ(TextOf(menu().vehicleName), "Chhakda");
    const auto& cars = Korvani_UpgradePageHandler::Instance->AllCars;  // the carousel shows it too
    // No frame runs between the mode click and these checks, so the display heights are already at
    // their end values and are not still sliding.
    EXPECT_FLOAT_EQ(cars[2]->transform().localPosition().y, 0.2f);
    EXPECT_FLOAT_EQ(cars[0]->transform().localPosition().y, -5.64f);
}

// ---------------------------------------------------------------------------------------------
// Settings

class MenuSettings : public MenuFixture {};

TEST_F(MenuSettings, TheControlsWriteTheirKeys) {
    OpenGarage();
    Click(settingsButton);
    Menu& m = menu();

    m.masterVolume->SetValue(0.25f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(ProfileKeys::MasterVolume), 0.25f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);  // the sound manager applies it at once
    m.masterVolume->SetValue(0.5f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(ProfileKeys::MasterVolume), 0.5f);

    // The two steering toggles exclude each other: switching one on switches the other off and
    // stores the chosen one's text.
    m.mobileTiltSteer->SetIsOn(true);
    EXPECT_EQ(Prefs::GetString(ProfileKeys::MobileControlType), "Tilt");
    EXPECT_FALSE(m.mobileTouchSteer->isOn());
    m.mobileTouchSteer->SetIsOn(true);
    EXPECT_EQ(Prefs::GetString(ProfileKeys::MobileControlType), "Touch");
    EXPECT_FALSE(m.mobileTiltSteer->isOn());
    m.mobileTouchSteer->SetIsOn(false);  // switching the chosen one off keeps it on
    EXPECT_TRUE(m.mobileTouchSteer->isOn());
    EXPECT_EQ(Prefs::GetString(ProfileKeys::MobileControlType), "Touch");

    m.mobileAutoAcceleration->SetIsOn(true);
    // The setting is stored as text with a capital letter, and reading it back depends on that
    // exact spelling.
    EXPECT_EQ(Prefs::GetString(ProfileKeys::AutoAcceleration), "True");
    m.mobileAutoAcceleration->SetIsOn(false);
    EXPECT_EQ(Prefs::GetString(ProfileKeys::AutoAcceleration), "False");

    // The dropdown's list position is the quality level, which is both stored and applied at once.
    m.graphicLevel->SetValue(1);
    EXPECT_EQ(Prefs::GetInt(ProfileKeys::GraphicLevel), 1);
    EXPECT_EQ(GraphicsQuality::GetQualityLevel(), 1);

    m.playerName->SetText("Meera");
    EXPECT_FALSE(Prefs::HasKey(ProfileKeys::PlayerName));  // written when the editing ends
    // Changing the text alone stores nothing. Activating and then deactivating the field is what
    // ends an edit.
    m.playerName->ActivateInputField();
    m.playerName->DeactivateInputField();
    EXPECT_EQ(Prefs::GetString(ProfileKeys::PlayerName), "Meera");
}

TEST_F(MenuSettings, TheStoredValuesComeBackWhenTheGarageOpens) {
    struct Case {
        const char* controlType;
        const char* autoAccel;
        bool touch, tilt, accel;
    };
    const Case cases[] = {
        {nullptr, nullptr, false, false, false},
        {"Touch", "True", true, false, true},
        {"Tilt", "False", false, true, false},
        {"Gyro", "true", false, false, false},  // only the exact texts count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controlType ? c.controlType : "absent");
        // Keys of an earlier row would otherwise remain, and the rows with absent or unknown texts
        // could not be told apart from them.
        FreshProfile();
        if (c.controlType) Prefs::SetString(ProfileKeys::MobileControlType, c.controlType);
        if (c.autoAccel) Prefs::SetString(ProfileKeys::AutoAcceleration, c.autoAccel);
        Prefs::SetFloat(ProfileKeys::MasterVolume, 0.3f);
        Prefs::SetInt(ProfileKeys::GraphicLevel, 2);
        Prefs::SetString(ProfileKeys::PlayerName, "Arjun");
        // The controls read the profile while the garage opens, so every key has to be written
        // before this call.
        OpenGarage();
        EXPECT_EQ(menu().mobileTouchSteer->isOn(), c.touch);
        EXPECT_EQ(menu().mobileTiltSteer->isOn(), c.tilt);
        EXPECT_EQ(menu().mobileAutoAcceleration->isOn(), c.accel);
        EXPECT_FLOAT_EQ(menu().masterVolume->value(), 0.3f);
        EXPECT_EQ(menu().graphicLevel->value(), 2);
        EXPECT_EQ(menu().playerName->text(), "Arjun");
    }
}

TEST_F(MenuSettings, AFreshProfileStartsAtFullVolume) {
    OpenGarage();
    EXPECT_FLOAT_EQ(menu().masterVolume->value(), 1.0f);
    EXPECT_FALSE(Prefs::HasKey(ProfileKeys::MasterVolume));  // reading writes nothing
}

// The level-complete page's next button: the garage opens on the level page of the mode raced.
TEST_F(MenuStates, NextLevelOpensTheLevelPageOfTheModeJustRaced) {
    // Mode 0 is the circuit race, which the race type below confirms.
    ToLevelPage(0);
    Click(playButtons[1]);  // Circuit level 2
    Prefs::SetInt(ProfileKeys::LevelsUnlcoked_Circuit, 3);  // won: the race opened level 3
    // A static call, so it needs no controller instance: the garage it leads to builds a new one.
    Menu::NextLevelClick();
    Frame();
    Frame();
    EXPECT_EQ(ActiveScene(), "CarMenu");
    EXPECT_EQ(menu().state, State::TrackSelect);
    EXPECT_EQ(menu()._raceType, RaceType::Circuit);
    // Indices count from 0, so 2 is level 3, the one just opened, and not the level 2 that was
    // played.
    EXPECT_EQ(menu().trackIndex, 2);
    EXPECT_EQ(Korvani_LvlSelectionHandler::Instance->SelectedLvlIndex, 2);
    // The request to resume is used up by this opening, so a later one starts on the first page
    // again.
    EXPECT_FALSE(Menu::ResumeCareer());
    // Although the vehicle page was skipped on the way in, back still leads there.
    BackKey();
    EXPECT_EQ(menu().state, State::VehicleSelect);
}

}  // namespace
