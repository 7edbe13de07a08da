/*
 * Runs the game-mode page and decides when a mode opens. Open draws the lock covers from the
 * stored unlock flags, then schedules CheckUnlocks, which compares the level counts of the three
 * ladders with the thresholds, stores newly earned flags and opens the pop-up. The flags, not the
 * counts, decide what is uncovered, so a mode stays open once its flag is set.
 */
#include "menus/Korvani_GameModeSelectionHandler.h"

#include <string_view>

#include "common/SlideTween.h"
#include "menus/GameModeUnlockPop.h"
#include "menus/Korvani_MenuManager.h"
#include "menus/MenuWidgets.h"
#include "platform/store/Prefs.h"
#include "profile/ProfileKeys.h"

Korvani_GameModeSelectionHandler::Korvani_GameModeSelectionHandler() {
    DefineInvokable("CheckUnlocks", &Korvani_GameModeSelectionHandler::CheckUnlocks);
}

void Korvani_GameModeSelectionHandler::Awake() { GameModeUnlockPop::Instance = GameModeUnlockPopRef; }

void Korvani_GameModeSelectionHandler::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Korvani_GameModeSelectionHandler::Open() {
    // A page built inactive has not been created yet when it first opens.
    if (!GameModeUnlockPop::Instance) GameModeUnlockPop::Instance = GameModeUnlockPopRef;
    // Hides an announcement left over from an earlier visit, before the page shows again.
    if (GameModeUnlockPop* pop = GameModeUnlockPop::Instance.get()) pop->Close();
    gameObject().SetActive(true);
    SlideTween::In(_obj, rest_, SlideTween::kAbove, 0.5f, 0.4f);
    if (Prefs::GetInt(ProfileKeys::TimeTrialUnlocked, 0) == 1) {
        MenuWidgets::Show(TimeTrialLockObj, false);
        MenuWidgets::Show(TimeTrialModeUnlockTxt, false);
    }
    if (Prefs::GetInt(ProfileKeys::ElimiationUnlocked, 0) == 1) {
        MenuWidgets::Show(EliminationLockObj, false);
        MenuWidgets::Show(EliminationModeUnlockTxt, false);
    }
    // Reopening the page within the delay restarts the wait instead of leaving two checks pending.
    CancelInvoke("CheckUnlocks");
    Invoke("CheckUnlocks", kCheckDelay);
}

void Korvani_GameModeSelectionHandler::Close() { gameObject().SetActive(false); }

void Korvani_GameModeSelectionHandler::LockedModeClick() {}

void Korvani_GameModeSelectionHandler::CheckUnlocks() {
    using RaceType = Korvani_RaceManager::RaceType;
    for (const std::string_view key : {ProfileKeys::LevelsUnlcoked_Circuit, ProfileKeys::LevelsUnlcoked_LapKnockOut,
                                       ProfileKeys::LevelsUnlcoked_CheckPoints}) {
        // A ladder never played has no stored count and counts as one open level.
        const int n = Prefs::GetInt(key, 1);
        // The flag check announces a mode only once. With n = 5 and neither flag set, both modes
        // open in the same pass, and the LapKnockout content replaces the Checkpoints content
        // because its block runs second.
        if (n >= kCheckpointsOpenAt && Prefs::GetInt(ProfileKeys::TimeTrialUnlocked, 0) == 0) {
            Prefs::SetInt(ProfileKeys::TimeTrialUnlocked, 1);
            MenuWidgets::Show(TimeTrialModeUnlockTxt, false);
            MenuWidgets::Show(TimeTrialLockObj, false);
            if (GameModeUnlockPop* pop = GameModeUnlockPop::Instance.get()) pop->Open(RaceType::Checkpoints);
        }
        if (n >= kKnockoutOpenAt && Prefs::GetInt(ProfileKeys::ElimiationUnlocked, 0) == 0) {
            Prefs::SetInt(ProfileKeys::ElimiationUnlocked, 1);
            MenuWidgets::Show(EliminationModeUnlockTxt, false);
            MenuWidgets::Show(EliminationLockObj, false);
            if (GameModeUnlockPop* pop = GameModeUnlockPop::Instance.get()) pop->Open(RaceType::LapKnockout);
        }
    }
}
