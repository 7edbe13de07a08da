/*
 * Moves the garage between its pages by changing state and then calling UpdateUI, which redraws
 * the shared widgets and picks the panel to show. Awake publishes the page handlers and restores
 * the saved settings, then Start chooses the first page and attaches the widget listeners. The
 * settings handlers write to Prefs, where LoadValues finds the values in the next garage scene. A
 * request to resume outlives the scene change in the runtime's state: NextLevelClick raises it and
 * ResumeAtLevels consumes it during the next Start.
 */
#include "menus/Korvani_MenuManager.h"

#include "common/BackKeyRouter.h"
#include "common/SceneNames.h"
#include "menus/GraphicsQuality.h"
#include "menus/Korvani_GameModeSelectionHandler.h"
#include "menus/Korvani_LvlSelectionHandler.h"
#include "menus/Korvani_UpgradePageHandler.h"
#include "menus/MenuWidgets.h"
#include "platform/app/Application.h"
#include "platform/core/Runtime.h"
#include "platform/core/StaticDefaults.h"
#include "platform/input/Input.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "profile/PlayerData.h"
#include "profile/ProfileKeys.h"
#include "profile/StoreManager.h"
#include "vehicles/SoundManager.h"

namespace {
// A type of its own, because the runtime's state is looked up by type.
struct CareerResume {
    bool pending = false;
};
bool& ResumeCareerFlag() { return Runtime::currentState<CareerResume>().pending; }
}  // namespace

bool Korvani_MenuManager::ResumeCareer() { return ResumeCareerFlag(); }

// ---------------------------------------------------------------------------------------------
// Creation, start and the frame

void Korvani_MenuManager::Awake() {
    // The page handlers are published from here through references held by the scene, so they
    // don't have to publish themselves.
    Korvani_GameModeSelectionHandler::Instance = GameModeRef;
    Korvani_UpgradePageHandler::Instance = UpgradeRef;
    Korvani_LvlSelectionHandler::Instance = LvlSelectionRef;
    LoadValues();
    Instance = this;
    vehicleIndex = 0;  // the vehicle page always opens on the first vehicle
    BackKeyRouter::SetSceneBack(*this, [this] { Back(); });
}

// Widgets are filled through the WithoutNotify setters, so restoring a value doesn't pass for a
// change by the player.
void Korvani_MenuManager::LoadValues() {
    IsCarRotatedWithDrag = false;
    PlayerData::LoadCurrency();
    if (masterVolume) masterVolume->SetValueWithoutNotify(Prefs::GetFloat(ProfileKeys::MasterVolume, 1.0f));
    // With no saved level the runtime's current quality stays as it is; Start then shows that
    // level in the dropdown.
    if (Prefs::HasKey(ProfileKeys::GraphicLevel)) SetGraphicsQuality(Prefs::GetInt(ProfileKeys::GraphicLevel));
    if (Prefs::HasKey(ProfileKeys::PlayerName) && playerName)
        playerName->SetTextWithoutNotify(Prefs::GetString(ProfileKeys::PlayerName));
    // Any stored value other than "Touch" or "Tilt" leaves both steering toggles off.
    const std::string controlType = Prefs::GetString(ProfileKeys::MobileControlType);
    if (mobileAutoAcceleration)
        mobileAutoAcceleration->SetIsOnWithoutNotify(Prefs::GetString(ProfileKeys::AutoAcceleration) == "True");
    if (mobileTouchSteer) mobileTouchSteer->SetIsOnWithoutNotify(controlType == "Touch");
    if (mobileTiltSteer) mobileTiltSteer->SetIsOnWithoutNotify(controlType == "Tilt");
    CheckForUnlockedVehiclesAndTracks();
    LoadCustomizations();
}

void Korvani_MenuManager::Start() {
    state = State::GameMode;
    CycleVehicles();
    // A true result means the resumed page is already set up, so the usual refresh is skipped;
    // drawing here would be for the game-mode page.
    if (!ResumeAtLevels()) UpdateUI();

    if (masterVolume) masterVolume->onValueChanged.push_back([this](float) { SetMasterVolFromSlider(); });
    if (playerName) playerName->onEndEdit.push_back([this](const std::string&) { SetPlayerNameFromInputField(); });
    if (graphicLevel) {
        graphicLevel->onValueChanged.push_back([this](int) { GetGrahicLevelFromDropdown(); });
        graphicLevel->SetValueWithoutNotify(GraphicsQuality::GetQualityLevel());
    }
    if (mobileAutoAcceleration) mobileAutoAcceleration->onValueChanged.push_back([this](bool) { ToggleAutoAccel(); });

    selectedColorID = selectedRimID = -1;
    _autoRotate = autoRotateVehicles;
}

// Returns true when a page was resumed, false when Start should show the game-mode page itself.
bool Korvani_MenuManager::ResumeAtLevels() {
    if (!ResumeCareerFlag()) return false;
    // Cleared before any of the checks, so a request that can't be met is dropped and doesn't fire
    // on a later visit to the garage.
    ResumeCareerFlag() = false;
    // Tried before the career: a quick race can have the race type of a career mode, and the
    // stored type alone would then lead to the level page.
    if (ResumeQuickRace()) return true;
    const auto raced = Korvani_RaceManager::RaceTypeFromName(Prefs::GetString(ProfileKeys::RaceType));
    // The name may not parse, so raced is tested before it is dereferenced.
    if (!raced || LevelCountKey(*raced).empty()) return false;  // a quick race: the usual game-mode page
    _raceType = *raced;
    // Replaces the first vehicle set in Awake with the one last chosen, and CycleVehicles brings
    // the display in line.
    vehicleIndex = Prefs::GetInt(ProfileKeys::SelectedVehicle, 0);
    CycleVehicles();
    state = State::VehicleSelect;  // so back leads to the vehicle page
    TrackSelect();
    return true;
}

void Korvani_MenuManager::Update() {
    BackKeyRouter::Poll();  // Back() when no pop-up over the garage takes the key first
    // A new press starts clean: only a drag during it may hold back choose.
    if (Input::GetMouseButtonDown(0)) IsCarRotatedWithDrag = false;
    RotateVehicle();
    LerpStats();
}

// The next garage's controller may have published itself before this one is destroyed, so only its
// own entry is cleared.
void Korvani_MenuManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Korvani_MenuManager::NextLevelClick() {
    // Raised before the load is requested, because the Start of the new scene reads it.
    ResumeCareerFlag() = true;
    if (Runtime* runtime = Runtime::current()) runtime->scenes().LoadScene(SceneNames::CarMenu);
}

// Uses the same flag as a career return; ResumeAtLevels tells the two apart by asking
// ResumeQuickRace first.
bool Korvani_MenuManager::ReturnFromQuickRace() {
    if (!LastRaceWasQuick()) return false;
    NextLevelClick();
    return true;
}

// ---------------------------------------------------------------------------------------------
// The state machine

void Korvani_MenuManager::Back() {
    ButtonSFX();
    switch (state) {
    case State::Main:
        Application::Quit();
        break;
    case State::VehicleSelect:
        state = State::GameMode;
        // Drops whatever vehicle was merely browsed to and goes back to the saved one, or to
        // position 0 when none is saved.
        vehicleIndex = Prefs::GetInt(ProfileKeys::SelectedVehicle, 0);
        CycleVehicles();
        break;
    case State::TrackSelect:
        state = State::VehicleSelect;
        break;
    case State::Customize:
        // Previews are undone before the page is left, so an unapplied paint or rim doesn't stay
        // on the model.
        RevertCustomizationChanges();
        state = State::VehicleSelect;
        break;
    case State::Settings:
        state = State::Main;
        break;
    case State::GameMode:
        if (Runtime* runtime = Runtime::current()) runtime->scenes().LoadScene(SceneNames::MainMenu);
        break;
    // A load in progress can't be cancelled with back; only the click sound and the refresh
    // happen.
    case State::Loading:
        break;
    case State::QuickRace:
        // From here the adjusters edit the career's track entry again instead of quickTrack.
        quickRace = false;
        state = State::GameMode;
        break;
    }
    UpdateUI();
}

void Korvani_MenuManager::Settings() {
    ButtonSFX();
    if (state == State::Settings) {
        state = previousState;
    } else {
        // Remembered only on the way in, so a second press returns there: opened from
        // VehicleSelect, the next press leads back to VehicleSelect.
        previousState = state;
        state = State::Settings;
    }
    UpdateUI();
}

void Korvani_MenuManager::GarageClick() {
    ButtonSFX();
    state = State::GameMode;
    UpdateUI();
}

void Korvani_MenuManager::TitleClick() {
    ButtonSFX();
    if (Runtime* runtime = Runtime::current()) runtime->scenes().LoadScene(SceneNames::MainMenu);
}

// The prompt panel isn't in the list, so changing pages neither shows nor hides it. A new page
// panel must be added here, or it stays visible over the others.
void Korvani_MenuManager::ShowOnly(const Ref<Object>& panel) {
    for (const Ref<Object>* p : {&mainPanel, &vehicleSelectPanel, &trackSelectPanel, &customizePanel, &settingsPanel,
                                 &GameModePanel, &loadingPanel, &quickRacePanel})
        MenuWidgets::Show(*p, *p == panel);
}

// Has to follow each change of state, since nothing redraws the page by itself.
void Korvani_MenuManager::UpdateUI() {
    // Two separate balances: coins come from the store, currency from the player data.
    MenuWidgets::SetText(playerCurrency, std::to_string(StoreManager::GetCoins()));
    MenuWidgets::SetText(currencyBalance, std::to_string(PlayerData::currency));
    MenuWidgets::Show(cart, state == State::Customize);
    MenuWidgets::Show(upgradeNextArrow, state == State::VehicleSelect);
    MenuWidgets::Show(upgradePrevArrow, state == State::VehicleSelect);
    switch (state) {
    case State::Main:
        ShowOnly(mainPanel);
        // Price and lock are shared between pages, so what the last page left in them is cleared.
        MenuWidgets::SetText(itemPrice, "");
        MenuWidgets::Show(locked, false);
        MenuWidgets::SetText(menuState, "");  // the pages without a title clear the last page's
        break;
    case State::VehicleSelect:
        UpdateVehicleSelectUI();
        break;
    case State::TrackSelect:
        ShowTrackPanel(true);
        break;
    case State::Customize:
        UpdateCustomizeUI();
        break;
    case State::Settings:
        ShowOnly(settingsPanel);
        MenuWidgets::SetText(menuState, "SETTINGS");
        break;
    case State::GameMode:
        UpdateGameModeUI();
        MenuWidgets::SetText(menuState, "");
        break;
    case State::Loading:
        ShowOnly(loadingPanel);
        MenuWidgets::SetText(menuState, "");
        break;
    case State::QuickRace:
        UpdateQuickRaceUI();
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Settings controls

void Korvani_MenuManager::SetGraphicsQuality(int level) {
    GraphicsQuality::SetQualityLevel(level, applyExpensiveGraphicChanges);
    Prefs::SetInt(ProfileKeys::GraphicLevel, level);
}

void Korvani_MenuManager::GetGrahicLevelFromDropdown() {
    if (graphicLevel) SetGraphicsQuality(graphicLevel->value());
}

void Korvani_MenuManager::SetMasterVolFromSlider() {
    if (!masterVolume) return;
    // The value is stored before SetVolume, which is handed no number of its own.
    Prefs::SetFloat(ProfileKeys::MasterVolume, masterVolume->value());
    if (SoundManager* sound = SoundManager::instance.get()) sound->SetVolume();
}

void Korvani_MenuManager::SetPlayerNameFromInputField() {
    if (playerName) Prefs::SetString(ProfileKeys::PlayerName, playerName->text());
}

// The two steering toggles act as a pair: tapping the one already on keeps it on, and setting them
// without notification keeps the handlers from triggering each other.
void Korvani_MenuManager::ToggleTouchControl(bool) {
    if (mobileTouchSteer) mobileTouchSteer->SetIsOnWithoutNotify(true);
    if (mobileTiltSteer) mobileTiltSteer->SetIsOnWithoutNotify(false);
    Prefs::SetString(ProfileKeys::MobileControlType, "Touch");
}

void Korvani_MenuManager::ToggleTiltControl(bool) {
    if (mobileTouchSteer) mobileTouchSteer->SetIsOnWithoutNotify(false);
    if (mobileTiltSteer) mobileTiltSteer->SetIsOnWithoutNotify(true);
    Prefs::SetString(ProfileKeys::MobileControlType, "Tilt");
}

// The stored text must match the "True" that LoadValues compares with, capital included. A missing
// toggle stores "False".
void Korvani_MenuManager::ToggleAutoAccel() {
    const bool on = mobileAutoAcceleration && mobileAutoAcceleration->isOn();
    Prefs::SetString(ProfileKeys::AutoAcceleration, on ? "True" : "False");
}

void Korvani_MenuManager::ButtonSFX() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound("Button", true);
}
