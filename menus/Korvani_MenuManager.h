#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "menus/Korvani_GameModeSelectionHandler.h"
#include "menus/Korvani_LvlSelectionHandler.h"
#include "menus/Korvani_UpgradePageHandler.h"
#include "menus/QuickRacePageHandler.h"
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "race/Korvani_RaceManager.h"
#include "race/RaceHandOver.h"
#include "vehicles/OpponentControl.h"

// The garage scene's page controller: the vehicle list and its paints and rims, the career's
// game modes and levels, the settings, and the state machine over the scene's panels.
// Split by aspect: Korvani_MenuManager.cpp (creation, frame, state machine, back key, settings),
// _Garage.cpp (vehicles, paint and rims, the prompt), _Career.cpp (game modes, levels, loading,
// the quick race), _Quick.cpp (the quick-race page).
// Every widget below is optional: a missing one is skipped. The four stat value texts are the
// exception only in that they are refreshed every frame.
class Korvani_MenuManager : public Component {
public:
    using RaceType = Korvani_RaceManager::RaceType;
    using AiDifficulty = OpponentControl::AiDifficulty;

    // ---- hand-over to the race scene; static so they survive the scene change (they are the
    // race's RaceHandOver values, which the race reads without knowing the menus) ----
    static inline int& LvlNo = RaceHandOver::LvlNo;          // career level being raced, from 1
    static inline int& LvlReward = RaceHandOver::LvlReward;  // coins for that level: 100 × LvlNo + 100
    static inline int& TotalLvls = RaceHandOver::TotalLvls;  // levels per career
    // Set by NextLevelClick: the next garage scene opens on the level page of the last career
    // race's mode instead of the game-mode page. Cleared when the garage starts. Kept by the
    // current runtime: false in a new one.
    static bool ResumeCareer();

    static inline Ref<Korvani_MenuManager> Instance;

    // ---- records ----
    // One vehicle of the garage, in garage order (position i is vehicle number i + 1).
    struct MenuVehicle {
        std::string name;          // display name; also the vehicle part of the paint and rim keys
        std::string resourceName;  // resource the race loads, handed over as "PlayerVehicle"
        Ref<Object> vehicle;       // the displayed 3D model in the garage
        int price = 0;             // coins
        bool unlocked = false;     // owned; refreshed from the profile, never catalogue data
        std::shared_ptr<Material> vehicleBody;  // body material whose main texture the paints replace
        std::shared_ptr<Material> VehicleRims;  // rim material whose main texture the rims replace
        float speed = 0;         // stat bar target, 0 to 1
        float acceleration = 0;  // stat bar target, 0 to 1
        float handling = 0;      // stat bar target, 0 to 1
        float braking = 0;       // stat bar target, 0 to 1
    };
    // Base of a paint or rim offer.
    struct CustomizeItem {
        std::string name;     // label
        int ID = 0;           // identity in the ownership keys and for the selection buttons; unique in its list
        int price = 0;        // currency
        Ref<Text> priceText;  // shows "Owned" or the price
        bool unlocked = false;  // owned for the vehicle shown (refreshed on entering Customize)
    };
    // The look of one paint or rim on one vehicle.
    struct BodyColorAndRims {
        std::string vehicle_name;          // label only, not used for look-up
        std::shared_ptr<Texture> texture;  // put on the vehicle's body or rim material
    };
    // A paint or rim offer with its look per vehicle.
    struct VisualUpgrade : CustomizeItem {
        std::vector<BodyColorAndRims> visualUpgrade;  // indexed by vehicle position
    };
    // One level, in level order (position j is level j + 1), shared by the three game modes.
    struct MenuTrack {
        std::string name;         // level or track name
        std::string trackLength;  // length text shown on the track panel
        std::string sceneName;    // scene loaded to race this level
        Image::Sprite image;      // track picture for the track panel (texture 0: none)
        RaceType raceType = RaceType::Circuit;  // race type of the quick-race button
        AiDifficulty aiDifficulty = AiDifficulty::Medium;  // difficulty of the computer racers
        int laps = 3;
        int aiCount = 4;        // computer racers
        int price = 0;          // currency (track purchase)
        bool unlocked = false;  // open; recomputed by the unlock refresh
    };
    // The page the garage scene shows.
    enum class State { Main, VehicleSelect, TrackSelect, Customize, Settings, GameMode, Loading, QuickRace };

    // ---- garage catalogue (scene data) ----
    std::vector<MenuVehicle> menuVehicles;  // the vehicle catalogue
    std::vector<VisualUpgrade> bodyColors;  // body paint offers
    std::vector<VisualUpgrade> rims;        // rim offers

    // ---- garage state ----
    int vehicleIndex = 0;      // vehicle shown
    int prevVehicleIndex = 0;  // vehicle shown before the last arrow step
    int incartCr = 0;          // currency total of the paint and rim in the cart
    int bodyColPrice = 0;      // cart price of the selected paint (0 if owned)
    int rimPrice = 0;          // cart price of the selected rim (0 if owned)
    int selectedColorID = -1;  // list position of the previewed paint, −1 none
    int selectedRimID = -1;    // list position of the previewed rim, −1 none
    std::shared_ptr<Texture> lastColTex;  // body texture before the first preview, for revert
    std::shared_ptr<Texture> lastRimTex;  // rim texture before the first preview, for revert

    // ---- model rotation ----
    bool autoRotateVehicles = true;   // the shown model turns by itself
    bool rotateVehicleByDrag = true;  // pressing on the model and dragging turns it
    float rotateSpeed = 5;            // auto-turn, degrees per second per unit of direction
    float rotateDir = 1;              // auto-turn direction, +1 or −1
    bool _autoRotate = true;          // copy of autoRotateVehicles taken at start: auto-turn resumes after a press
    bool raycastTarget = false;       // the current press started on the model
    // Set by ObjectRotate while the model is dragged, so a drag is not taken for a tap on
    // choose; cleared by the next press, when the values load and when a game mode is chosen.
    bool IsCarRotatedWithDrag = false;

    // ---- career (scene data and selection) ----
    std::vector<MenuTrack> menuTracks;    // the levels; entry n − 1 is level n
    RaceType _raceType = RaceType::Circuit;  // selected game mode; chooses the level-count key
    int trackIndex = 0;       // selected level position (level number − 1)
    int raceTypes = 7;        // race types the quick-race adjuster cycles through
    int raceTypeIndex = 1;    // quick-race adjuster position, 1 to raceTypes
    int aiDiffIndex = 1;      // quick-race adjuster position, 1 to 4
    int maxOpponents = 5;     // upper limit of the AI-count adjuster
    std::shared_ptr<AsyncOperation> async;  // the race scene load in progress

    // ---- quick race: its own copy of a track's entry, so the career's levels keep their laps
    // and racers ----
    MenuTrack quickTrack;     // track, race type, laps, racers and difficulty of the quick race
    int quickTrackIndex = 0;  // the entry quickTrack shows
    bool quickRace = false;   // the race being set up is the quick one: the adjusters edit quickTrack

    // ---- state machine ----
    State state = State::Main;
    State previousState = State::Main;  // the state to return to from Settings

    // ---- panels ----
    Ref<Object> mainPanel;
    Ref<Object> vehicleSelectPanel;
    Ref<Object> trackSelectPanel;
    Ref<Object> customizePanel;
    Ref<Object> settingsPanel;
    Ref<Object> GameModePanel;
    Ref<Object> loadingPanel;
    Ref<Object> promptPanel;

    // ---- shared widgets ----
    Ref<Text> menuState;       // page title
    Ref<Text> playerCurrency;  // coin balance
    Ref<Text> currencyBalance;  // currency balance, what paints, rims and tracks are paid from
    Ref<Text> itemPrice;       // price of the vehicle, cart or track shown
    Ref<Object> locked;        // lock image
    Ref<Object> cart;          // cart image (Customize only)

    // ---- vehicle page widgets ----
    Ref<Text> vehicleName;
    Ref<Button> selectVehicleButton;  // choose, shown when owned
    Ref<Button> buyVehicleButton;     // buy, shown when not owned
    Ref<Button> UpgradeNextBtn;
    Ref<Button> UpgradePrevBtn;
    Ref<Button> upgradeNextArrow;
    Ref<Button> upgradePrevArrow;
    Ref<Image> speed;  // stat bars, fill 0 to 1
    Ref<Image> accel;
    Ref<Image> handling;
    Ref<Image> braking;
    Ref<Text> speedValue;  // stat values: speed × 500, acceleration × 100, handling × 10, braking × 100
    Ref<Text> accelValue;
    Ref<Text> handlingValue;
    Ref<Text> brakingValue;

    // ---- customize widgets ----
    Ref<Object> colorsPanel;
    Ref<Button> apply;  // shown when the cart costs nothing and something is selected
    Ref<Button> buy;    // shown when the cart costs something

    // ---- confirmation prompt ----
    Ref<Text> promptTitle;
    Ref<Text> promptText;
    Ref<Button> accept;
    Ref<Button> cancel;

    // ---- track panel widgets ----
    Ref<Image> trackImage;
    Ref<Text> trackName;
    Ref<Text> trackLength;
    Ref<Text> raceType;      // race type name of the track
    Ref<Text> lapCount;
    Ref<Text> aiCount;
    Ref<Text> aiDifficulty;  // difficulty text
    Ref<Text> bestTime;
    Ref<Button> LvlSelectionNextBtn;
    Ref<Button> LvlSelectionPrevBtn;
    Ref<Image> loadingBar;   // load progress, fill 0 to 1

    // ---- quick-race page widgets ----
    Ref<Object> quickRacePanel;
    Ref<QuickRacePageHandler> QuickRaceRef;
    Ref<Image> quickTrackImage;
    Ref<Text> quickTrackName;
    Ref<Text> quickTrackLength;
    Ref<Text> quickRaceType;
    Ref<Text> quickLaps;
    Ref<Text> quickOpponents;
    Ref<Text> quickDifficulty;
    Ref<Object> quickLocked;      // lock over a track neither won to nor bought
    Ref<Button> quickRaceButton;  // shown on an open track
    Ref<Button> quickBuyButton;   // shown on a locked track
    Ref<Button> quickPrevBtn;
    Ref<Button> quickNextBtn;

    // ---- settings widgets ----
    Ref<InputField> playerName;
    Ref<Slider> masterVolume;    // 0 to 1
    Ref<Dropdown> graphicLevel;  // quality levels
    Ref<Toggle> mobileTouchSteer;
    Ref<Toggle> mobileTiltSteer;
    Ref<Toggle> mobileAutoAcceleration;
    bool applyExpensiveGraphicChanges = false;  // scene data: quality changes may apply costly settings

    // ---- page references, published as the pages' Instance on creation ----
    Ref<Korvani_GameModeSelectionHandler> GameModeRef;
    Ref<Korvani_UpgradePageHandler> UpgradeRef;
    Ref<Korvani_LvlSelectionHandler> LvlSelectionRef;


    // ---- lifecycle (Korvani_MenuManager.cpp) ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- state machine and settings (Korvani_MenuManager.cpp) ----
    void LoadValues();
    void Back();
    void Settings();
    void GarageClick();  // the main page's way on: the game-mode page
    void TitleClick();   // the main page's way out: the title page
    void UpdateUI();
    void SetGraphicsQuality(int level);
    void GetGrahicLevelFromDropdown();
    void SetMasterVolFromSlider();
    void SetPlayerNameFromInputField();
    void ToggleTouchControl(bool b);  // b is ignored: the touch toggle always wins
    void ToggleTiltControl(bool b);   // b is ignored: the tilt toggle always wins
    void ToggleAutoAccel();
    void ButtonSFX();
    // The level-complete page's next button: back to the garage, straight onto the level page of
    // the mode just raced, where the level the win opened is selected.
    static void NextLevelClick();

    // ---- garage (Korvani_MenuManager_Garage.cpp) ----
    void NextArrow();      // vehicle in VehicleSelect, level in TrackSelect
    void PreviousArrow();
    void CycleVehicles();
    void UpdateUpgradePage();
    void Buy();            // vehicle, track or cart by state
    void ChooseVehicle();
    void Customize();
    void SelectColor(int c);  // c: the paint's ID
    void SelectRim(int r);    // r: the rim's ID
    void ApplyCustomizationChanges();
    void ApplyColorCustomization(int bodyCol, int tovehicleIndex);  // bodyCol: list position
    void ApplyRimCustomization(int rimIndex, int tovehicleIndex);   // rimIndex: list position
    void LoadCustomizations();
    void CheckForUnlockedCustomizations();
    void RevertCustomizationChanges();
    void CheckForUnlockedVehiclesAndTracks();
    void CreatePromptPanel(const std::string& title, const std::string& prompt);
    void AcceptPrompt();
    void ClosePromptPanel();
    void RotateVehicle();
    void LerpStats();

    // ---- career (Korvani_MenuManager_Career.cpp) ----
    void GameModeClick(int Type);  // 0 Circuit, 1 LapKnockout, 2 Checkpoints
    void TrackSelect();
    void SelectLevel(int Index);   // Index: the level number, from 1
    void LockedLevelSelect();
    void UpdateLvlSelectionPage();
    void CycleTracks();
    void Play();                   // the quick race of the track panel
    void AdjustRaceType(int val);  // val +1 or −1
    void AdjustLaps(int val);
    void AdjustAiCount(int val);
    void AdjustAiDifficulty(int val);
    Coroutine LoadScene();

    // ---- quick-race page (Korvani_MenuManager_Quick.cpp) ----
    void QuickRaceClick();  // the game-mode page's quick-race button
    void QuickNextTrack();
    void QuickPrevTrack();
    // Open for a quick race: reached in any career ladder, or bought.
    bool QuickTrackOpen(int index) const;
    // The last race was started from the quick-race page (and no level card since).
    static bool LastRaceWasQuick();
    // A results page's way back after a quick race: the garage opens on the quick-race page with
    // the same set-up. False, doing nothing, after a career race.
    static bool ReturnFromQuickRace();
    // Adjuster positions of a race type and a difficulty (1 to raceTypes, 1 to 4).
    static int RaceTypePosition(RaceType type);
    static int DifficultyPosition(AiDifficulty difficulty);

    // ---- career helpers shared with the pages ----
    // The level-count key of a game mode; empty for a race type that is no game mode.
    static std::string_view LevelCountKey(RaceType mode);
    // Unlocked levels of a game mode (absent 1); 1 for a race type that is no game mode.
    static int LevelCount(RaceType mode);
    // The difficulty as the profile carries it: "Custom", "Easy", "Medium", "Hard".
    static std::string DifficultyName(AiDifficulty difficulty);
    // The level's best time as the cards show it, or "--:--:--".
    static std::string BestTimeText(RaceType mode, int level);

private:
    // After NextLevelClick: the level page of the mode last raced instead of the game-mode page.
    bool ResumeAtLevels();
    void ShowOnly(const Ref<Object>& panel);  // shows one panel and hides the others (null: hides all)
    void UpdateVehicleSelectUI();
    void UpdateCustomizeUI();
    void ShowTrackPanel(bool withUnlockRefresh);  // the track panel; the unlock refresh on entering TrackSelect
    void UpdateGameModeUI();
    void UpdateQuickRaceUI();
    void OpenQuickRace();           // the page on quickTrack, copied from its entry on first need
    void CopyQuickTrack(int index, bool withSettings);  // the entry's track, and its set-up when asked
    void RefreshAdjustedTrack();    // the quick page or the track panel after an adjuster press
    void RememberQuickRace();       // Play: what the results page returns to
    bool ResumeQuickRace();         // back from a quick race's results: the quick page again
    bool quickTrackCopied_ = false;  // quickTrack holds a set-up of this garage visit
    void UpdateVehicleButtons();  // lock image, choose and buy buttons of the shown vehicle
    void ShowCoins();             // the coin texts of every page
    void ApplyCartToShownVehicle();
    MenuVehicle* ShownVehicle();
    MenuTrack* SelectedTrack();
};
