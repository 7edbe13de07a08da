#include "menus/GameModeUnlockPop.h"

#include "menus/MenuWidgets.h"
#include "menus/PageSlide.h"

void GameModeUnlockPop::Open(Korvani_RaceManager::RaceType raceType) {
    using RaceType = Korvani_RaceManager::RaceType;
    gameObject().SetActive(true);
    MenuWidgets::Show(TimeTrialModePop, raceType == RaceType::Checkpoints);
    MenuWidgets::Show(EliminationModePop, raceType == RaceType::LapKnockout);
    if (CloseBtn) PageSlide::Grow(Ref<Object>(&CloseBtn->gameObject()), 0, 0.5f, 0.4f);
    PageSlide::In(PopUp, Vector3::zero(), PageSlide::kLeft, 0.5f, 0.2f);
}

void GameModeUnlockPop::Close() { gameObject().SetActive(false); }

void GameModeUnlockPop::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
