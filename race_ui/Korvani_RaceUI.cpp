// The race screen's start-up and its per-frame texts for each race type.
#include "race_ui/Korvani_RaceUI.h"

#include <algorithm>

#include "common/BackKeyRouter.h"
#include "race/RaceHandOver.h"
#include "platform/core/Format.h"
#include "platform/core/Scene.h"
#include "platform/store/Prefs.h"
#include "profile/ProfileKeys.h"
#include "race/DriftPointController.h"
#include "race/Korvani_RaceManager.h"
#include "race/RankManager.h"
#include "race/Statistics.h"
#include "race_ui/LevelFailPageHandler.h"
#include "race_ui/LvlCompletePageHandler.h"

namespace {
using RaceType = Korvani_RaceManager::RaceType;
using RaceState = Korvani_RaceManager::RaceState;

// Racers still in the race, the right-hand number of the "2/6" rank texts. It falls as racers are
// knocked out, and reads 0 when there is no RankManager, so the texts still draw.
int CurrentRacers() {
    const RankManager* ranks = RankManager::instance.get();
    return ranks ? ranks->currentRacers : 0;
}
}  // namespace

// Does nothing for a widget the scene left unassigned, so callers pass theirs without testing it.
void Korvani_RaceUI::Show(const Ref<Text>& widget, const std::string& value) {
    if (widget) widget->text = value;
}

// The index counts from 0, so index 0 is the leader. The result is null for an index outside the
// list, for an unused entry (racerRanks is created with 100 empty ones) and for a racer without
// Statistics, so callers must test it. The range is checked before the cast, because -1 as a
// size_t would be a huge index.
Statistics* Korvani_RaceUI::RacerAt(const RankManager& ranks, int index) {
    if (index < 0 || index >= static_cast<int>(ranks.racerRanks.size())) return nullptr;
    Object* racer = ranks.racerRanks[static_cast<size_t>(index)].racer.get();
    return racer ? racer->GetComponent<Statistics>() : nullptr;
}

void Korvani_RaceUI::Awake() {
    instance = this;
    if (LoadingObj) LoadingObj->SetActive(false);
    // Both end pages are registered from this screen's scene references, so code reaching them
    // through Instance depends on this Awake having run.
    LvlCompletePageHandler::Instance = LvlComplagePageRef;
    LevelFailPageHandler::Instance = LvlFailPageRef;
    if (racingUI.countdown) countDownAnim = racingUI.countdown->GetComponent<Animator>();
    ConnectRaceHooks();
    // The back key pauses in every control mode (not on the title page, where this screen is off).
    BackKeyRouter::SetSceneBack(*this, [] {
        // The manager is looked up at each press instead of being captured, so a press without one
        // does nothing.
        if (Korvani_RaceManager* manager = Korvani_RaceManager::instance.get()) manager->PauseRace();
    });
}

void Korvani_RaceUI::ConnectRaceHooks() {
    RaceHooks& hooks = Korvani_RaceManager::hooks;
    hooks.racersChanged.Connect(*this, [this] { RefreshInRaceStandings(); });
    hooks.stateChanged.Connect(*this, [this] { UpdateUIPanels(); });
    hooks.message.Connect(*this, [this](const std::string& info, float time, Color c) { RaceInfo(info, time, c); });
    // Fires the "Fade" trigger for each number, then sets the text. Ticks 3, 2, 1, 0 place it at x
    // = 0, 300 and 0, and "GO!" returns early, so it stays where the 1 stood.
    hooks.countdownTick.Connect(*this, [this](int number) {
        if (countDownAnim) countDownAnim->SetTrigger("Fade");
        if (number == 0) {
            SetCountDownText("GO!");
            return;
        }
        // The middle number stands to the right of the other two.
        if (racingUI.countdown) {
            Transform& text = racingUI.countdown->transform();
            if (number == 3 || number == 1) text.SetLocalPosition({0, 0, 0});
            if (number == 2) text.SetLocalPosition({300, 0, 0});
        }
        SetCountDownText(std::to_string(number));
    });
    hooks.countdownEnded.Connect(*this, [this] {
        if (canvasObj) canvasObj->SetActive(true);
        SetCountDownText("");
    });
    // Text sent this way skips the fade trigger and leaves the position as it is.
    hooks.countdownText.Connect(*this, [this](const std::string& text) { SetCountDownText(text); });
    hooks.driftStatus.Connect(*this, [this](const std::string& info, Color c) { StartCoroutine(ShowDriftRaceInfo(info, c)); });
    hooks.pausePressed.Connect(*this, [this] { PauseResume(); });
    hooks.failed.Connect(*this, [this](const std::string& title, const std::string& reason) { SetFailRace(title, reason); });
    hooks.finished.Connect(*this, [this](const std::string& text) {
        DisableRacePanelChildren();
        SetFinishedText(text);
    });
    hooks.reward.Connect(*this, [this](const std::string& currency, const std::string& vehicle, const std::string& track) {
        SetRewardText(currency, vehicle, track);
    });
    hooks.fadeOut.Connect(*this, [this](float speed) { ScreenFadeOut(speed); });
    // Only keeps the value; no widget is touched when the hook fires.
    hooks.replayProgress.Connect(*this, [this](float share) { replayShare_ = share; });
}

// ClearUI goes first to blank the texts, then the panels are chosen for the race type.
// UpdateUIPanels is also the stateChanged handler; calling it here matches the panels to the state
// already in force instead of waiting for the next change.
void Korvani_RaceUI::Start() {
    shownRaceResults = false;
    if (fadeOnStart && screenFade) ScreenFadeOut(fadeSpeed);
    ClearUI();
    ConfigureUiBasedOnRaceType();
    UpdateUIPanels();
    if (masterVolume) {
        // Added before SetValue below, so a change raised there already reaches
        // SetMasterVolFromSlider. The slider holds this callback, so it captures a Ref and tests
        // it in case this screen has gone.
        masterVolume->onValueChanged.push_back([self = Ref<Korvani_RaceUI>(this)](float) {
            if (self) self->SetMasterVolFromSlider();
        });
        // With no saved volume the slider starts at 1.
        masterVolume->SetValue(Prefs::HasKey(ProfileKeys::MasterVolume) ? Prefs::GetFloat(ProfileKeys::MasterVolume) : 1);
    }
}

void Korvani_RaceUI::Update() {
    BackKeyRouter::Poll();  // the pause, unless a pop-up over the race takes the key first
    // Repeats every frame until an object tagged "Player" with a Statistics is found; the texts
    // start on the frame after. The race type methods dereference player without a test and rely
    // on this check. The drift controller may stay empty, which DriftRaceUI allows for.
    if (!player) {
        Object* tagged = gameObject().scene()->FindWithTag("Player");
        if (!tagged) return;
        player = tagged->GetComponent<Statistics>();
        driftpointcontroller = tagged->GetComponent<DriftPointController>();
        return;
    }
    UpdateUI();
    VehicleGUI();
}

void Korvani_RaceUI::ClearUI() {
    for (RacerInfoUI& row : startingGrid) {
        Show(row.position, "");
        Show(row.name, "");
        Show(row.vehicleName, "");
    }
    // Row i stands for place i + 1 for good, so its number is written once here (row 0 shows "1")
    // rather than blanked like the other tables.
    for (size_t i = 0; i < racingUI.inRaceStandings.size(); ++i) {
        const Ref<Text>& position = racingUI.inRaceStandings[i].position;
        Show(position, std::to_string(i + 1));
        // A row sits in its own group: hiding the group hides the row.
        if (position)
            if (Transform* group = position->transform().parent()) group->gameObject().SetActive(false);
    }
    for (RacerInfoUI& row : raceResults) {
        Show(row.position, "");
        Show(row.name, "");
        Show(row.totalTime, "");
        Show(row.vehicleName, "");
        Show(row.bestLapTime, "");
    }
    Show(racingUI.raceInfo, "");
    Show(racingUI.countdown, "");
    Show(racingUI.finishedText, "");
    Show(rewardWidgets.rewardCurrency, "");
    Show(rewardWidgets.rewardVehicle, "");
    Show(rewardWidgets.rewardTrack, "");
}

// Called once, from Start: the panels and the medal targets are not revisited if the race type or
// the targets change later.
void Korvani_RaceUI::ConfigureUiBasedOnRaceType() {
    const Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();
    if (!manager) return;
    const bool drift = manager->_raceType == RaceType::Drift;
    if (driftUI.driftPanel) driftUI.driftPanel->SetActive(drift);
    if (raceResultsPanel) raceResultsPanel->SetActive(!drift);
    if (driftResultsPanel) driftResultsPanel->SetActive(drift);
    if (drift) {
        Show(driftUI.goldPoints, Format::N0(manager->goldDriftPoints));
        Show(driftUI.silverPoints, Format::N0(manager->silverDriftPoints));
        Show(driftUI.bronzePoints, Format::N0(manager->bronzeDriftPoints));
    }
}

// Two independent choices: the race type picks the running texts, refreshed in every state, then
// the state picks what is drawn besides them. The manager test here is what lets the race type
// methods dereference the instance unchecked. A new race type needs a case in the first switch, or
// its texts are not updated.
void Korvani_RaceUI::UpdateUI() {
    const Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();
    if (!manager) return;
    switch (manager->_raceType) {
        case RaceType::TimeTrial: TimeTrialUI(); break;
        case RaceType::Checkpoints: CheckpointRaceUI(); break;
        case RaceType::Elimination: EliminationRaceUI(); break;
        case RaceType::Drift: DriftRaceUI(); break;
        case RaceType::Circuit:
        case RaceType::LapKnockout:
        case RaceType::SpeedTrap: DefaultUI(); break;
    }
    switch (manager->_raceState) {
        case RaceState::StartingGrid: ShowStartingGrid(); break;
        case RaceState::Racing:
            ShowInRaceStandings();
            WrongwayUI();
            break;
        case RaceState::Complete:
            if (manager->_raceType == RaceType::Drift) ShowDriftResults();
            else ShowRaceResults();
            break;
        case RaceState::Replay: ShowReplayUI(); break;
        default: break;
    }
}

// ---------------------------------------------------------------------------------------------
// Race type texts. P is the player's Statistics; "x/y" has no spaces.

void Korvani_RaceUI::DefaultUI() {
    const Korvani_RaceManager& manager = *Korvani_RaceManager::instance;
    const Statistics& p = *player;
    const bool speedTrap = manager._raceType == RaceType::SpeedTrap;
    Show(racingUI.rank, std::to_string(p.rank) + "/" + std::to_string(CurrentRacers()));
    Show(racingUI.lap, std::to_string(p.lap) + "/" + std::to_string(manager.totalLaps));
    Show(racingUI.currentLapTime, speedTrap ? "Current " + p.currentLapTime : "");
    Show(racingUI.totalTime, "Total " + p.totalRaceTime);
    Show(racingUI.previousLapTime, GetPrevLapTime());
    Show(racingUI.bestLapTime, GetBestLapTime());
}

void Korvani_RaceUI::TimeTrialUI() {
    const Statistics& p = *player;
    Show(racingUI.rank, std::to_string(p.rank) + "/" + std::to_string(CurrentRacers()));
    // No total here: a time trial can run without a lap limit, so lap 4 reads "4".
    Show(racingUI.lap, std::to_string(p.lap));
    Show(racingUI.currentLapTime, "Current " + p.currentLapTime);
    Show(racingUI.totalTime, "Total " + p.totalRaceTime);
    Show(racingUI.previousLapTime, GetPrevLapTime());
    Show(racingUI.bestLapTime, GetBestLapTime());
}

void Korvani_RaceUI::CheckpointRaceUI() {
    const Korvani_RaceManager& manager = *Korvani_RaceManager::instance;
    const Statistics& p = *player;
    // The player's checkpoint count runs over the whole race, so the total must too: 5 checkpoints
    // over 3 laps give 15, and the second one of lap 2 reads "CP 7/15". The max keeps a negative
    // lap count from wrapping to a huge size_t.
    const size_t allCheckpoints = p.checkpoints.size() * static_cast<size_t>(std::max(manager.totalLaps, 0));
    Show(racingUI.rank, std::to_string(p.rank) + "/" + std::to_string(CurrentRacers()));
    Show(racingUI.lap, "CP " + std::to_string(p.checkpoint) + "/" + std::to_string(allCheckpoints));
    Show(racingUI.currentLapTime, "Time : " + p.currentLapTime);
    Show(racingUI.totalTime, "");
    Show(racingUI.previousLapTime, "");
    Show(racingUI.bestLapTime, GetBestLapTime());
}

void Korvani_RaceUI::EliminationRaceUI() {
    const Korvani_RaceManager& manager = *Korvani_RaceManager::instance;
    const Statistics& p = *player;
    Show(racingUI.rank, std::to_string(p.rank) + "/" + std::to_string(CurrentRacers()));
    Show(racingUI.lap, std::to_string(p.lap) + "/" + std::to_string(manager.totalLaps));
    // The manager's elimination clock, shared by all racers, takes the place of the player's own
    // lap time.
    Show(racingUI.currentLapTime, "Time : " + Korvani_RaceManager::FormatTime(manager.eliminationCounter));
    Show(racingUI.totalTime, "Total " + p.totalRaceTime);
    Show(racingUI.previousLapTime, GetPrevLapTime());
    Show(racingUI.bestLapTime, GetBestLapTime());
}

void Korvani_RaceUI::DriftRaceUI() {
    const Korvani_RaceManager& manager = *Korvani_RaceManager::instance;
    const Statistics& p = *player;
    // In a drift race the rank holds the medal, not a place, so "x/y" would mislead.
    Show(racingUI.rank, "");
    Show(racingUI.lap, "Lap " + std::to_string(p.lap) + "/" + std::to_string(manager.totalLaps));
    Show(racingUI.currentLapTime, "Time " + p.currentLapTime);
    Show(racingUI.totalTime, "Total " + p.totalRaceTime);
    Show(racingUI.previousLapTime, GetPrevLapTime());
    Show(racingUI.bestLapTime, GetBestLapTime());
    // Tested after the lap and time texts, so a vehicle without a drift controller still gets
    // those.
    if (!driftpointcontroller) return;
    const DriftPointController& drift = *driftpointcontroller;
    Show(driftUI.totalDriftPoints, Format::N0(drift.totalDriftPoints) + " Pts");
    Show(driftUI.currentDriftPoints, drift.currentDriftPoints > 0 ? "+ " + Format::N0(drift.currentDriftPoints) + " Pts" : "");
    // A multiplier below 2 is hidden; 3 reads "x 3".
    Show(driftUI.driftMultiplier, drift.driftMultiplier < 2 ? "" : "x " + std::to_string(drift.driftMultiplier));
}

std::string Korvani_RaceUI::GetPrevLapTime() const {
    // prevLapTime is empty until a lap has been completed, so the first lap shows dashes.
    if (!player || player->prevLapTime.empty()) return "Last --:--:--";
    return "Last " + player->prevLapTime;
}

std::string Korvani_RaceUI::GetBestLapTime() const {
    const Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();
    if (!manager) return "Best --:--:--";
    // The best time comes from the saved preferences, not from the player's bestLapTime, which
    // covers this race only. The key joins race type and level number, so a circuit record does
    // not show in a time trial on the same level. It is read again at each call, so a newly saved
    // record appears on the next refresh.
    const std::string key =
        ProfileKeys::BestTime(Korvani_RaceManager::RaceTypeName(manager->_raceType), RaceHandOver::LvlNo);
    if (!Prefs::HasKey(key)) return "Best --:--:--";
    return "Best " + Prefs::GetString(key);
}
