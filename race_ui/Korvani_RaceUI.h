#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Vector3.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "race_ui/LevelFailPageHandler.h"
#include "race_ui/LvlCompletePageHandler.h"

class Statistics;
class DriftPointController;
class RankManager;

// The one screen object of a race scene: the starting grid, the in-race display, the gauges,
// the countdown and finish banners, the fade, and the panels and pages after the race.
// Split by aspect: Korvani_RaceUI.cpp (start-up, per-frame texts per race type),
// _Standings.cpp (grid, standings, wrong way, gauges), _Messages.cpp (race messages, banners,
// fades, the countdown start), _Panels.cpp (panels per race state, results, pause, exits and
// the nitro offer). Every widget is optional: a missing one is skipped.
class Korvani_RaceUI : public Component {
public:
    // ---- nested records (widgets filled by the scene) ----
    struct RacerInfoUI {  // one row of the grid, the standings or the results
        Ref<Text> position, name, vehicleName, bestLapTime, totalTime;
    };
    struct RacingUI {
        Ref<Text> rank, lap, currentLapTime, previousLapTime, bestLapTime, totalTime;
        Ref<Text> countdown;     // the big countdown number; its object carries countDownAnim
        Ref<Text> raceInfo;      // the race message line
        Ref<Text> finishedText;  // the finish banner
        std::vector<RacerInfoUI> inRaceStandings;  // row i reads i + 1
        Color playerColor{0, 1, 0, 1};  // the player's standings row
        Color normalColor{1, 1, 1, 1};  // everyone else's
        Ref<Text> wrongwayText;
        Ref<Image> wrongwayImage;
    };
    struct DriftingUI {
        Ref<Object> driftPanel;
        Ref<Text> totalDriftPoints, currentDriftPoints, driftMultiplier, driftStatus;
        Ref<Text> goldPoints, silverPoints, bronzePoints;
    };
    struct DriftResults {
        Ref<Text> totalPoints, driftRaceTime, bestDrift, longestDrift;
        Ref<Image> gold, silver, bronze;
    };
    struct VehicleUI {
        Ref<Text> currentSpeed, currentGear;
        Ref<Image> nitroBar;             // fill fraction = nitro tank
        Ref<Text> speedText3D, gearText3D;  // texts in the world, found as "3DSpeedText" and "3DGearText" when empty
        Ref<Object> needle;              // rotated about z
        float minNeedleAngle = -20;      // degrees
        float maxNeedleAngle = 220;      // degrees; also the speed divisor of the needle fraction
        float rotationMultiplier = 0.85f;
        float needleRotation = 0;        // degrees, the last angle computed
    };
    struct Rewards {
        Ref<Text> rewardCurrency, rewardVehicle, rewardTrack;
    };

    static inline Ref<Korvani_RaceUI> instance;

    // ---- fields, in the screen's declared order ----
    Ref<Statistics> player;                         // found by the "Player" tag
    Ref<DriftPointController> driftpointcontroller;
    Ref<Object> startingGridPanel;
    std::vector<RacerInfoUI> startingGrid;          // top row first
    Ref<Object> HelpPanel;
    Ref<Object> NitroPopPanel;
    Ref<Object> racePanel;
    Ref<Object> pausePanel;
    Ref<Object> settingsPanel;
    Ref<Slider> masterVolume;                       // 0..1
    RacingUI racingUI;
    DriftingUI driftUI;
    VehicleUI vehicleUI;
    Ref<Object> failRacePanel;
    // The fail title and reason widgets.
    Ref<Text> failTitleText;
    Ref<Text> failReasonText;
    Ref<Object> raceCompletePanel;
    Ref<Object> raceResultsPanel;
    Ref<Object> driftResultsPanel;
    std::vector<RacerInfoUI> raceResults;           // first place first
    DriftResults driftResults;
    // The reward widgets.
    Rewards rewardWidgets;
    Ref<Text> PosTxt, PosTypeTxt, RewardTxt, BestLapTxt;
    Ref<Text> LFPosTxt, LFPosTypeTxt;
    Ref<Object> LFPosObj;
    Ref<Object> replayPanel;
    Ref<Image> progressBar;
    Ref<Image> screenFade;                          // only its alpha is animated
    float fadeSpeed = 0.5f;                         // alpha per second of game time
    bool fadeOnStart = true;
    bool fadeOnExit = true;
    std::string menuScene = "Menu";
    std::vector<std::string> raceInfos;             // messages waiting, the newest last
    Ref<Object> canvasObj;                          // the HUD surface; off during the countdown
    Ref<Object> LoadingObj;
    Ref<Animator> countDownAnim;                    // trigger "Fade" on each number
    Ref<LvlCompletePageHandler> LvlComplagePageRef;
    Ref<LevelFailPageHandler> LvlFailPageRef;
    bool shownRaceResults = false;

    // ---- lifecycle ----
    void Awake() override;
    void Start() override;
    void Update() override;

    // ---- start-up and per-frame texts ----
    void ClearUI();
    void ConfigureUiBasedOnRaceType();
    void UpdateUI();
    void VehicleGUI();
    void DefaultUI();
    void TimeTrialUI();
    void CheckpointRaceUI();
    void EliminationRaceUI();
    void DriftRaceUI();
    std::string GetPrevLapTime() const;
    std::string GetBestLapTime() const;

    // ---- grid, standings, wrong way ----
    void ShowStartingGrid();
    void ShowInRaceStandings();
    void RefreshInRaceStandings();
    void WrongwayUI();

    // ---- messages, banners, fades, countdown ----
    void ShowRaceInfo(const std::string& info, float time, const Color& c);
    // Records the message and starts its sequence on this object.
    void RaceInfo(const std::string& info, float time, const Color& c);
    void CheckRaceInfoList();
    Coroutine ShowDriftRaceInfo(std::string info, Color c);
    void SetCountDownText(const std::string& value);
    void SetFinishedText(const std::string& word);
    void DisableRacePanelChildren();
    void ScreenFadeOut(float speed);
    void ScreenFadeIn(float speed, const std::string& scene);
    void StartCountDownAndCamAnim();
    void HelpContinueClick();
    void StartCountDown(float ignored);

    // ---- panels, results and actions after the race ----
    void UpdateUIPanels();
    void ShowRaceResults();
    void ShowDriftResults();
    void ShowReplayUI();
    void SetRewardText(const std::string& currency, const std::string& vehicleUnlock, const std::string& trackUnlock);
    void SetFailRace(const std::string& title, const std::string& reason);
    void PauseResume();
    void SettingsClick();
    void SettingsClose();
    void SetMasterVolFromSlider();
    void Restart();
    void Exit();
    void HomeClick();
    void WatchForNitroClick();
    void CloseNitroPop();

    // The ordinal suffix shown after a rank, or empty for ranks outside 1..6.
    static std::string PositionSuffix(int rank);

private:
    // Fills the race's hooks with this screen's answers (messages, countdown, panels, results).
    void ConnectRaceHooks();
    // Writes a text widget when it exists.
    static void Show(const Ref<Text>& widget, const std::string& value);
    // The Statistics of the racer at a standings index, or null.
    static Statistics* RacerAt(const RankManager& ranks, int index);
    Coroutine RaceInfoSequence(std::string info, float time, Color c);
    Coroutine FadeOutSequence(float speed);
    Coroutine FadeInSequence(float speed, std::string scene);
    void ButtonSound() const;
    std::string RacerLabel(const Statistics& racer, float speedRecord) const;

    std::optional<Vector3> nitroPanelRest_;  // NitroPopPanel's laid-out world position
    float replayShare_ = 0;                  // the replay's played share, for progressBar
};
