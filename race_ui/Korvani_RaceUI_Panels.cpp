// The panels shown per race state, the results and the level outcome, the pause and settings
// actions, leaving the race, and the pre-race nitro offer.
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "common/SlideTween.h"
#include "race/RaceHandOver.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Format.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/store/Prefs.h"
#include "platform/store/StoreTransaction.h"
#include "profile/ProfileKeys.h"
#include "profile/StoreManager.h"
#include "race/DriftPointController.h"
#include "race/Korvani_RaceManager.h"
#include "race/RankManager.h"
#include "race/Statistics.h"
#include "race_ui/CameraManager.h"
#include "race_ui/Korvani_RaceUI.h"
#include "race_ui/LevelFailPageHandler.h"
#include "race_ui/LvlCompletePageHandler.h"
#include "services/AdManager.h"
#include "vehicles/SoundManager.h"
#include "vehicles/VehicleCamera.h"
#include "vehicles/VehicleControl.h"

namespace {
using RaceType = Korvani_RaceManager::RaceType;
using RaceState = Korvani_RaceManager::RaceState;

void SetShown(const Ref<Object>& panel, bool shown) {
    if (panel) panel->SetActive(shown);
}

// Panel visibility per race state: on, off, or kept as it is.
enum class Vis { Off, On, Kept };
constexpr size_t kPanels = 9;
// Column order: startingGrid, Help, race, pause, settings, failRace, raceComplete, replay, NitroPop.
struct PanelRow {
    RaceState state;
    std::array<Vis, kPanels> panels;
};
constexpr Vis O = Vis::Off, I = Vis::On, K = Vis::Kept;
constexpr std::array<PanelRow, 9> kPanelTable{{
    {RaceState::StartingGrid, {I, O, O, O, O, O, O, O, O}},
    {RaceState::Racing, {O, O, I, O, O, O, O, O, O}},
    {RaceState::Paused, {O, O, O, I, O, O, O, O, O}},
    {RaceState::Complete, {O, O, O, O, O, O, K, O, O}},
    {RaceState::KnockedOut, {O, O, O, O, O, K, O, O, O}},
    {RaceState::Replay, {O, O, O, O, O, O, O, I, O}},
    {RaceState::Help, {O, I, O, O, O, O, O, O, O}},
    {RaceState::StartNitro, {O, O, O, O, O, O, O, O, I}},
    {RaceState::Settings, {O, O, O, O, I, O, O, O, O}},
}};

// The career unlock key of a race type, if that type unlocks levels.
std::optional<std::string_view> UnlockKey(RaceType type) {
    switch (type) {
        case RaceType::Checkpoints: return ProfileKeys::LevelsUnlcoked_CheckPoints;
        case RaceType::LapKnockout: return ProfileKeys::LevelsUnlcoked_LapKnockOut;
        case RaceType::Circuit: return ProfileKeys::LevelsUnlcoked_Circuit;
        default: return std::nullopt;
    }
}

void FillNitro() {
    VehicleCamera* camera = VehicleCamera::instance.get();
    if (camera && camera->carScript) camera->carScript->PowerShiftValue = 100;
}
}  // namespace

std::string Korvani_RaceUI::PositionSuffix(int rank) {
    switch (rank) {
        case 1: return "ST";
        case 2: return "ND";
        case 3: return "RD";
        case 4:
        case 5:
        case 6: return "TH";
        default: return "";
    }
}

void Korvani_RaceUI::UpdateUIPanels() {
    Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();
    if (!manager) return;
    const std::array<Ref<Object>*, kPanels> panels{&startingGridPanel, &HelpPanel,     &racePanel,
                                                   &pausePanel,        &settingsPanel, &failRacePanel,
                                                   &raceCompletePanel, &replayPanel,   &NitroPopPanel};
    for (const PanelRow& row : kPanelTable) {
        if (row.state != manager->_raceState) continue;
        for (size_t i = 0; i < kPanels; ++i)
            if (row.panels[i] != Vis::Kept) SetShown(*panels[i], row.panels[i] == Vis::On);
    }

    if (manager->_raceState == RaceState::StartNitro) SlideTween::DropIn(NitroPopPanel, nitroPanelRest_, 0.8f);
    if (manager->_raceState == RaceState::KnockedOut && failRacePanel) {
        VehicleCamera::raceCompleted = true;
        if (LevelFailPageHandler* page = LevelFailPageHandler::Instance.get()) page->Open();
        if (CameraManager* cameras = CameraManager::instance.get()) cameras->DeActivatePlayerCamera();
        if (player) {
            Show(LFPosTxt, std::to_string(player->rank));
            if (const std::string suffix = PositionSuffix(player->rank); !suffix.empty()) Show(LFPosTypeTxt, suffix);
        }
    }
}

void Korvani_RaceUI::ShowRaceResults() {
    if (shownRaceResults) return;
    const Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();
    const RankManager* ranks = RankManager::instance.get();
    if (!raceResults.empty() && ranks) {
        // The rows go by the places the racers were given: the standings list is no longer sorted
        // once the race is over, so its order can disagree with them.
        std::vector<std::pair<const Statistics*, float>> field;  // racer, speed record
        for (int i = 0; i < ranks->totalRacers; ++i) {
            const Statistics* racer = RacerAt(*ranks, i);
            if (!racer) return;  // tried again next frame
            field.emplace_back(racer, ranks->racerRanks[static_cast<size_t>(i)].speedRecord);
        }
        std::stable_sort(field.begin(), field.end(), [](const auto& a, const auto& b) { return a.first->rank < b.first->rank; });
        for (size_t i = 0; i < field.size() && i < raceResults.size(); ++i) {
            const Statistics* racer = field[i].first;
            RacerInfoUI& row = raceResults[i];
            Show(row.position, std::to_string(racer->rank));
            Show(row.name, RacerLabel(*racer, field[i].second));
            Show(row.totalTime, racer->knockedOut     ? "Knocked Out"
                                : racer->finishedRace ? racer->totalRaceTime
                                                      : "Running...");
            Show(row.bestLapTime, racer->bestLapTime.empty() ? "--:--:--" : racer->bestLapTime);
            Show(row.vehicleName, racer->racerDetails.vehicleName);
        }
    }
    shownRaceResults = true;
    // The race state keeps this panel as it is, so the results show it themselves.
    SetShown(raceCompletePanel, true);
    if (!player) return;

    const int rank = player->rank;
    Show(PosTxt, std::to_string(rank));
    Show(LFPosTxt, std::to_string(rank));
    if (const std::string suffix = PositionSuffix(rank); !suffix.empty()) {
        Show(PosTypeTxt, suffix);
        Show(LFPosTypeTxt, suffix);
    }
    Show(BestLapTxt, player->bestLapTime.empty() ? "--:--:--" : player->bestLapTime);

    if (rank < 3) {  // first or second place wins the level
        const StoreTransaction result;  // the next level, the score and the coins, or none of them
        if (manager)
            if (const auto key = UnlockKey(manager->_raceType)) {
                const int unlocked = Prefs::GetInt(*key, 1);
                if (unlocked == RaceHandOver::LvlNo && unlocked < RaceHandOver::TotalLvls)
                    Prefs::SetInt(*key, RaceHandOver::LvlNo + 1);
            }
        // A rank of 0 (never ranked) would divide by zero; it earns the full reward as a winner.
        const int coins = RaceHandOver::LvlReward / std::max(rank, 1);
        StoreManager::AddCoins(coins);
        Show(RewardTxt, std::to_string(coins));
        if (LvlCompletePageHandler* page = LvlCompletePageHandler::Instance.get()) page->Open();
    } else {
        SetShown(LFPosObj, true);
        SetFailRace("", "Finish among the Top 2 to unlock the next level.");
        if (LevelFailPageHandler* page = LevelFailPageHandler::Instance.get()) page->Open();
    }
    if (CameraManager* cameras = CameraManager::instance.get()) cameras->DeActivatePlayerCamera();
}

void Korvani_RaceUI::ShowDriftResults() {
    if (!driftpointcontroller) return;
    SetShown(raceCompletePanel, true);  // no end page follows: these results are the last page
    const DriftPointController& drift = *driftpointcontroller;
    const Statistics* stats = drift.GetComponent<Statistics>();
    Show(driftResults.totalPoints, "Total Points : " + Format::N0(drift.totalDriftPoints));
    if (stats) Show(driftResults.driftRaceTime, "Time : " + stats->totalRaceTime);
    Show(driftResults.bestDrift, "Best Drift : " + Format::N0(drift.bestDrift) + " pts");
    Show(driftResults.longestDrift, "Longest Drift : " + Format::Fixed(drift.longestDrift, 2) + " s");
    const int rank = stats ? stats->rank : 0;
    if (driftResults.gold) driftResults.gold->gameObject().SetActive(rank == 1);
    if (driftResults.silver) driftResults.silver->gameObject().SetActive(rank == 2);
    if (driftResults.bronze) driftResults.bronze->gameObject().SetActive(rank > 2);
}

void Korvani_RaceUI::ShowReplayUI() {
    if (progressBar) progressBar->fillAmount = replayShare_;
}

void Korvani_RaceUI::SetRewardText(const std::string& currency, const std::string& vehicleUnlock,
                                   const std::string& trackUnlock) {
    if (!currency.empty()) Show(rewardWidgets.rewardCurrency, "You won : " + currency + " Cr");
    if (!vehicleUnlock.empty()) Show(rewardWidgets.rewardVehicle, "You Unlocked : " + vehicleUnlock);
    if (!trackUnlock.empty()) Show(rewardWidgets.rewardTrack, "You Unlocked : " + trackUnlock);
}

void Korvani_RaceUI::SetFailRace(const std::string& title, const std::string& reason) {
    Show(failTitleText, title);
    Show(failReasonText, reason);
}

// ---------------------------------------------------------------------------------------------
// Pause, settings, leaving

void Korvani_RaceUI::PauseResume() {
    ButtonSound();
    if (Korvani_RaceManager* manager = Korvani_RaceManager::instance.get()) manager->PauseRace();
}

void Korvani_RaceUI::SettingsClick() {
    ButtonSound();
    if (Korvani_RaceManager* manager = Korvani_RaceManager::instance.get())
        manager->SwitchRaceState(RaceState::Settings);
}

void Korvani_RaceUI::SettingsClose() {
    ButtonSound();
    if (Korvani_RaceManager* manager = Korvani_RaceManager::instance.get())
        manager->SwitchRaceState(RaceState::Paused);
    Time::SetTimeScale(0);
    AudioListener::SetVolume(0);
}

void Korvani_RaceUI::SetMasterVolFromSlider() {
    if (!masterVolume) return;
    Prefs::SetFloat(ProfileKeys::MasterVolume, masterVolume->value());
    if (SoundManager* sound = SoundManager::instance.get()) sound->SetVolume();
}

void Korvani_RaceUI::Restart() {
    ButtonSound();
    if (const Korvani_RaceManager* manager = Korvani_RaceManager::instance.get())
        if (manager->_raceState == RaceState::Paused) PauseResume();
    SetShown(LoadingObj, true);
    const std::string scene = gameObject().scene()->name();
    if (fadeOnExit && screenFade) {
        ScreenFadeIn(fadeSpeed * 2, scene);
    } else if (Runtime* runtime = Runtime::current()) {
        runtime->scenes().LoadScene(scene);
    }
}

void Korvani_RaceUI::Exit() {
    ButtonSound();
    Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();
    if (!manager) return;
    if (manager->_raceState == RaceState::Paused) PauseResume();
    if (player) manager->KnockoutRacer(player.get(), true);
}

void Korvani_RaceUI::HomeClick() {
    SetShown(LoadingObj, true);
    if (fadeOnExit && screenFade) {
        ScreenFadeIn(fadeSpeed * 2, menuScene);
    } else if (Runtime* runtime = Runtime::current()) {
        runtime->scenes().LoadScene(menuScene);
    }
}

// ---------------------------------------------------------------------------------------------
// Pre-race nitro offer

void Korvani_RaceUI::WatchForNitroClick() {
    ButtonSound();
    AdManager* ads = AdManager::instance.get();
    if (!ads) {
        // A track opened on its own, without the boot's services (tests, --scene): there is no
        // video to watch, and the offer is granted as it always was.
        FillNitro();
        CloseNitroPop();
        return;
    }
    // The nitro is paid only for a finished video; a skipped one starts the race without it.
    Ref<Korvani_RaceUI> self(this);
    ads->ShowRewardVideoWithCallback([self](bool rewarded) {
        const Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();
        // The offer's own timer may have closed it while the video ran: then the race is on.
        if (!self || !manager || manager->_raceState != RaceState::StartNitro) return;
        if (rewarded) FillNitro();
        self->CloseNitroPop();
    });
}

void Korvani_RaceUI::CloseNitroPop() {
    ButtonSound();
    if (RaceHandOver::LvlNo == 1) {
        if (Korvani_RaceManager* manager = Korvani_RaceManager::instance.get())
            manager->SwitchRaceState(RaceState::Help);
    } else {
        StartCountDownAndCamAnim();
    }
}
