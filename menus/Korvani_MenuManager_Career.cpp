// The career side of the garage: game modes, the level page and track panel, the hand-over of a
// level to the race scene and its loading, and the quick race.
#include <algorithm>
#include <array>
#include <string>

#include "menus/Korvani_GameModeSelectionHandler.h"
#include "menus/Korvani_LvlSelectionHandler.h"
#include "menus/Korvani_MenuManager.h"
#include "menus/MenuAds.h"
#include "menus/MenuWidgets.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/Prefs.h"
#include "profile/ProfileKeys.h"

namespace {
using RaceType = Korvani_MenuManager::RaceType;
using AiDifficulty = Korvani_MenuManager::AiDifficulty;

// The quick-race adjusters' orders: position − 1 picks the member.
constexpr std::array<RaceType, 7> kAdjusterRaceTypes = {RaceType::Circuit,     RaceType::LapKnockout, RaceType::TimeTrial,
                                                        RaceType::SpeedTrap,   RaceType::Checkpoints, RaceType::Elimination,
                                                        RaceType::Drift};
// AdjustAiDifficulty clamps its position to 1 to 4, so this list must keep four members; a longer
// or shorter one needs that clamp changed too.
constexpr std::array<AiDifficulty, 4> kAdjusterDifficulties = {AiDifficulty::Custom, AiDifficulty::Easy,
                                                               AiDifficulty::Medium, AiDifficulty::Hard};

// Computer racers of a lap knock-out level: the ladder gets fuller every ten levels.
int KnockoutOpponents(int level) {
    // Levels 1 to 10 give two, 11 to 20 give three and 21 onward four. SelectLevel stores this
    // number for a lap knock-out instead of the track's own aiCount.
    if (level <= 10) return 2;
    if (level <= 20) return 3;
    return 4;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Helpers shared with the pages

std::string_view Korvani_MenuManager::LevelCountKey(RaceType mode) {
    // Three modes keep a stored level count. The others get an empty key, which LevelCount takes
    // to mean that the first level alone is open.
    switch (mode) {
    case RaceType::Circuit:
        return ProfileKeys::LevelsUnlcoked_Circuit;
    case RaceType::LapKnockout:
        return ProfileKeys::LevelsUnlcoked_LapKnockOut;
    case RaceType::Checkpoints:
        return ProfileKeys::LevelsUnlcoked_CheckPoints;
    default:
        return {};
    }
}

// The result counts levels from 1 and is never 0, so CheckForUnlockedVehiclesAndTracks can take 1
// from it and still have an index of at least 0. A mode with nothing stored starts with one open
// level.
int Korvani_MenuManager::LevelCount(RaceType mode) {
    const std::string_view key = LevelCountKey(mode);
    // A hand-edited count is kept to the career's levels.
    return key.empty() ? 1 : std::clamp(Prefs::GetInt(key, 1), 1, TotalLvls);
}

// These words are shown on the track panel and also saved by SelectLevel and Play as the race's
// difficulty, so changing one changes stored data, not just a label.
std::string Korvani_MenuManager::DifficultyName(AiDifficulty difficulty) {
    switch (difficulty) {
    case AiDifficulty::Easy:
        return "Easy";
    case AiDifficulty::Medium:
        return "Medium";
    case AiDifficulty::Hard:
        return "Hard";
    default:
        return "Custom";
    }
}

// Level counts from 1 here, while trackIndex counts from 0. The dashes are shown when no time is
// stored for that mode and level.
std::string Korvani_MenuManager::BestTimeText(RaceType mode, int level) {
    return Prefs::GetString(ProfileKeys::BestTime(Korvani_RaceManager::RaceTypeName(mode), level), "--:--:--");
}

// A quick race wins over trackIndex. The pointer leads into the manager's own data, so the
// adjusters change the track itself, and it must not be kept across a change to the size of
// menuTracks. Callers have to handle null.
Korvani_MenuManager::MenuTrack* Korvani_MenuManager::SelectedTrack() {
    if (quickRace) return &quickTrack;
    // The index can lie outside the list, because SelectLevel and the unlock refresh set it
    // without looking at the list's size.
    if (trackIndex < 0 || trackIndex >= static_cast<int>(menuTracks.size())) return nullptr;
    return &menuTracks[static_cast<size_t>(trackIndex)];
}

// ---------------------------------------------------------------------------------------------
// Game modes

void Korvani_MenuManager::GameModeClick(int Type) {
    // A Type other than 0, 1 or 2 keeps the mode chosen before; the move to vehicle selection
    // happens all the same.
    if (Type == 0) _raceType = RaceType::Circuit;
    if (Type == 1) _raceType = RaceType::LapKnockout;
    if (Type == 2) _raceType = RaceType::Checkpoints;
    MenuAds::RunActions(AdManager::PageType::Upgrade, 1, 0);
    ButtonSFX();
    // TrackSelect ignores calls while this flag is set, so a leftover drag must not be carried
    // into the vehicle page.
    IsCarRotatedWithDrag = false;
    state = State::VehicleSelect;
    UpdateUI();
}

void Korvani_MenuManager::UpdateGameModeUI() {
    ShowOnly(GameModePanel);
    const MenuTrack* track = SelectedTrack();
    MenuWidgets::Show(locked, track && !track->unlocked);
    if (Korvani_GameModeSelectionHandler* page = Korvani_GameModeSelectionHandler::Instance.get()) page->Open();
    MenuWidgets::SetText(itemPrice, "");
}

// ---------------------------------------------------------------------------------------------
// Levels and the track panel

void Korvani_MenuManager::TrackSelect() {
    // This comes before everything else, so during a drag there is no click sound and no change of
    // page.
    if (IsCarRotatedWithDrag) return;
    ButtonSFX();
    // Cleared before the page is drawn, so that SelectedTrack reads menuTracks and not quickTrack.
    quickRace = false;
    state = State::TrackSelect;
    UpdateUI();
    if (Korvani_LvlSelectionHandler* page = Korvani_LvlSelectionHandler::Instance.get()) page->Open();
}

// Passes false because the unlock refresh would set trackIndex to the highest open level and undo
// the step that NextArrow or PreviousArrow has just made.
void Korvani_MenuManager::UpdateLvlSelectionPage() { ShowTrackPanel(false); }

void Korvani_MenuManager::ShowTrackPanel(bool withUnlockRefresh) {
    ShowOnly(trackSelectPanel);
    if (const MenuTrack* track = SelectedTrack()) {
        MenuWidgets::SetText(trackName, track->name);
        MenuWidgets::SetText(trackLength, track->trackLength);
        // A track without a picture leaves the previous sprite in place.
        if (trackImage && track->image.texture != 0) trackImage->sprite = track->image;
        MenuWidgets::SetText(raceType, Korvani_RaceManager::RaceTypeName(track->raceType));
        MenuWidgets::SetText(lapCount, std::to_string(track->laps));
        MenuWidgets::SetText(aiCount, std::to_string(track->aiCount));
        MenuWidgets::SetText(aiDifficulty, DifficultyName(track->aiDifficulty));
        MenuWidgets::SetText(itemPrice, track->unlocked ? "" : Format::N0(track->price));
    }
    MenuWidgets::Show(locked, false);
    if (withUnlockRefresh) CheckForUnlockedVehiclesAndTracks();  // moves trackIndex to the highest open level
    const int last = static_cast<int>(menuTracks.size()) - 1;
    // With five tracks, Next disappears at index 4 and Previous at index 0; in between both are
    // shown.
    MenuWidgets::Show(LvlSelectionNextBtn, trackIndex == 0 || trackIndex != last);
    MenuWidgets::Show(LvlSelectionPrevBtn, trackIndex > 0);
    // The time belongs to the chosen career mode, not to the track's own raceType; index 0 reads
    // the time of level 1.
    MenuWidgets::SetText(bestTime, BestTimeText(_raceType, trackIndex + 1));
    MenuWidgets::SetText(menuState, "TRACK SELECT");
}

void Korvani_MenuManager::CycleTracks() { UpdateLvlSelectionPage(); }

void Korvani_MenuManager::LockedLevelSelect() { ButtonSFX(); }

// ---------------------------------------------------------------------------------------------
// Starting a race

void Korvani_MenuManager::SelectLevel(int Index) {
    ButtonSFX();
    quickRace = false;
    // Index counts from 1: level 3 selects trackIndex 2 and sets LvlNo to 3. Both must be set
    // before SelectedTrack is called below.
    trackIndex = Index - 1;
    LvlNo = Index;
    state = State::Loading;
    UpdateUI();

    const MenuTrack* track = SelectedTrack();
    if (!track) {
        Log::Error("No level " + std::to_string(Index) + " in the track list");
        return;
    }
    // Circuit and checkpoint levels use the track's own number of opponents. Lap knock-out goes by
    // the level, so level 15 gets three whatever aiCount says.
    if (_raceType == RaceType::Circuit || _raceType == RaceType::Checkpoints)
        Prefs::SetInt(ProfileKeys::Opponents, track->aiCount);
    else if (_raceType == RaceType::LapKnockout)
        Prefs::SetInt(ProfileKeys::Opponents, KnockoutOpponents(Index));
    // The race settings are all stored before LoadScene starts, so they are in place by the time
    // the new scene can read them.
    Prefs::SetInt(ProfileKeys::Laps, track->laps);
    if (const MenuVehicle* vehicle = ShownVehicle()) Prefs::SetString(ProfileKeys::PlayerVehicle, vehicle->resourceName);
    Prefs::SetString(ProfileKeys::RaceType, Korvani_RaceManager::RaceTypeName(_raceType));
    Prefs::SetString(ProfileKeys::AiDifficulty, DifficultyName(track->aiDifficulty));

    // Level 1 is worth 200 and level 10 is worth 1100.
    LvlReward = 100 * Index + 100;
    RememberQuickRace();  // a career race: its results lead back to the levels
    // LoadScene calls SelectedTrack again to find the scene, so quickRace and trackIndex must
    // still hold this choice when it starts.
    StartCoroutine(LoadScene());
}

void Korvani_MenuManager::Play() {
    state = State::Loading;
    UpdateUI();
    const MenuTrack* track = SelectedTrack();
    if (!track) return;
    if (const MenuVehicle* vehicle = ShownVehicle()) Prefs::SetString(ProfileKeys::PlayerVehicle, vehicle->resourceName);
    // Here the mode comes from the track, which AdjustRaceType may have changed, whereas
    // SelectLevel takes it from the career mode in _raceType. LvlNo and LvlReward are left alone.
    Prefs::SetString(ProfileKeys::RaceType, Korvani_RaceManager::RaceTypeName(track->raceType));
    Prefs::SetString(ProfileKeys::AiDifficulty, DifficultyName(track->aiDifficulty));
    Prefs::SetInt(ProfileKeys::Opponents, track->aiCount);
    Prefs::SetInt(ProfileKeys::Laps, track->laps);
    RememberQuickRace();
    StartCoroutine(LoadScene());
}

Coroutine Korvani_MenuManager::LoadScene() {
    const MenuTrack* track = SelectedTrack();
    Runtime* runtime = Runtime::current();
    if (!track || !runtime) co_return;
    // The track pointer is last used here, before the first wait, so later changes to the track
    // list cannot leave this coroutine with a stale pointer.
    async = runtime->scenes().LoadSceneAsync(track->sceneName);
    if (!async) co_return;  // unknown scene: logged by the scene manager
    // Waiting a frame between checks lets the game go on drawing, so the bar can move; without the
    // wait this loop would hold up the frame it runs in.
    while (!async->isDone) {
        if (loadingBar) loadingBar->fillAmount = async->progress;
        co_await NextFrame();
    }
}

// ---------------------------------------------------------------------------------------------
// Quick-race adjusters

int Korvani_MenuManager::RaceTypePosition(RaceType type) {
    // The reverse of the lookup in AdjustRaceType: SpeedTrap sits at offset 3 and gives position
    // 4. A type missing from the list falls back to position 1, Circuit.
    const auto* found = std::find(kAdjusterRaceTypes.begin(), kAdjusterRaceTypes.end(), type);
    return found == kAdjusterRaceTypes.end() ? 1 : static_cast<int>(found - kAdjusterRaceTypes.begin()) + 1;
}

int Korvani_MenuManager::DifficultyPosition(AiDifficulty difficulty) {
    // Hard gives 4, and a value missing from the list gives 1, Custom.
    const auto* found = std::find(kAdjusterDifficulties.begin(), kAdjusterDifficulties.end(), difficulty);
    return found == kAdjusterDifficulties.end() ? 1 : static_cast<int>(found - kAdjusterDifficulties.begin()) + 1;
}

void Korvani_MenuManager::RefreshAdjustedTrack() {
    // The adjusters serve two pages, so the one now open is redrawn after a change.
    if (state == State::QuickRace)
        UpdateQuickRaceUI();
    else
        UpdateLvlSelectionPage();
}

void Korvani_MenuManager::AdjustRaceType(int val) {
    // The smaller of raceTypes and the list's size is the upper limit, so the lookup below stays
    // inside the list. raceTypes must be at least 1, as std::clamp needs its low bound not to
    // exceed its high one. With a limit of 5, a step up from 5 stays at 5.
    raceTypeIndex = std::clamp(raceTypeIndex + val, 1, std::min(raceTypes, static_cast<int>(kAdjusterRaceTypes.size())));
    if (MenuTrack* track = SelectedTrack()) track->raceType = kAdjusterRaceTypes[static_cast<size_t>(raceTypeIndex - 1)];
    RefreshAdjustedTrack();
}

void Korvani_MenuManager::AdjustLaps(int val) {
    // val is a signed step; going down from one lap stays at one.
    if (MenuTrack* track = SelectedTrack()) track->laps = std::clamp(track->laps + val, 1, 1000);
    RefreshAdjustedTrack();
}

void Korvani_MenuManager::AdjustAiCount(int val) {
    // Zero is allowed and means a race without computer opponents. maxOpponents must not be
    // negative, or the clamp's bounds would cross.
    if (MenuTrack* track = SelectedTrack()) track->aiCount = std::clamp(track->aiCount + val, 0, maxOpponents);
    RefreshAdjustedTrack();
}

void Korvani_MenuManager::AdjustAiDifficulty(int val) {
    // The step starts from aiDiffIndex, not from the track's present difficulty. From 2, Easy, a
    // step of 1 gives 3, Medium.
    aiDiffIndex = std::clamp(aiDiffIndex + val, 1, 4);
    if (MenuTrack* track = SelectedTrack())
        track->aiDifficulty = kAdjusterDifficulties[static_cast<size_t>(aiDiffIndex - 1)];
    RefreshAdjustedTrack();
}
