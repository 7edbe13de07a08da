/*
 * Activates the pop-up, shows the content block that matches the race type and starts the entrance
 * tweens; any type other than Checkpoints or LapKnockout leaves both blocks hidden.
 */
#include "menus/GameModeUnlockPop.h"

#include "common/SlideTween.h"
#include "menus/MenuWidgets.h"

void GameModeUnlockPop::Open(Korvani_RaceManager::RaceType raceType) {
    using RaceType = Korvani_RaceManager::RaceType;
    gameObject().SetActive(true);
    MenuWidgets::Show(TimeTrialModePop, raceType == RaceType::Checkpoints);
    MenuWidgets::Show(EliminationModePop, raceType == RaceType::LapKnockout);
    if (CloseBtn) SlideTween::Grow(Ref<Object>(&CloseBtn->gameObject()), 0, 0.5f, 0.4f);
    SlideTween::In(PopUp, Vector3::zero(), SlideTween::kLeft, 0.5f, 0.2f);
}

void GameModeUnlockPop::Close() { gameObject().SetActive(false); }

void GameModeUnlockPop::OnDestroy() {
    // Another pop-up may be published by now, so only its own entry is cleared.
    if (Instance == this) Instance = nullptr;
}
