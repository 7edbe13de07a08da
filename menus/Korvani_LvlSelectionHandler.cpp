/*
 * Places the level cards and slides them sideways, with the selected card at x 0, earlier levels
 * off to the left and later ones off to the right. Open lays out all cards from the level count of
 * the chosen mode; the arrow handlers then move just two cards, relying on the side positions that
 * Open and earlier steps left behind.
 */
#include "menus/Korvani_LvlSelectionHandler.h"

#include <string>

#include "common/SlideTween.h"
#include "menus/Korvani_MenuManager.h"
#include "menus/LevelData.h"
#include "menus/MenuWidgets.h"
#include "platform/core/Tween.h"
#include "profile/StoreManager.h"

namespace {
constexpr float kSwapSeconds = 0.3f;
constexpr float kArriveDelay = 0.2f;        // after an arrow
constexpr float kFirstArriveDelay = 0.5f;   // when the page opens, after its body has landed
constexpr int kLevelsPerStripPage = 4;

void MoveCardTo(Object& card, float x, float delay) {
    // Drops a move still running on this card, which would otherwise compete with the new one for
    // its position.
    Tween::Cancel(card);
    Tween::MoveLocal(card, {x, 0, 0}, kSwapSeconds).SetDelay(delay).SetEase(Ease::Linear);
}
}  // namespace

void Korvani_LvlSelectionHandler::Open() {
    gameObject().SetActive(true);
    const Korvani_MenuManager* menu = Korvani_MenuManager::Instance.get();
    const int n = Korvani_MenuManager::LevelCount(menu ? menu->_raceType : Korvani_MenuManager::RaceType::Circuit);
    UnlockedLevelsCount = n;
    // Integer division groups the levels in fours: n = 4 gives offset 0, n = 5 gives -1000 and n =
    // 9 gives -2000.
    if (Content)
        Content->transform().SetLocalPosition({-kStripPage * static_cast<float>((n - 1) / kLevelsPerStripPage), 0, 0});
    MenuWidgets::SetText(coinsTxt, std::to_string(StoreManager::GetCoins()));
    SlideTween::In(_obj, rest_, SlideTween::kAbove, 0.5f, 0.2f);
    // The highest open level is preselected; with n = 3 that is index 2.
    SelectedLvlIndex = n - 1;

    // The cards show the mode just chosen, even when the page was never hidden in between.
    for (const Ref<Object>& card : AllLevels)
        if (LevelData* data = card ? card->GetComponent<LevelData>() : nullptr) data->Refresh();
    for (int i = 0; i < static_cast<int>(AllLevels.size()); ++i) {
        Object* card = AllLevels[static_cast<size_t>(i)].get();
        if (!card || i == SelectedLvlIndex) continue;
        card->transform().SetLocalPosition({i < SelectedLvlIndex ? -kCardOffset : kCardOffset, 0, 0});
    }
    if (SelectedLvlIndex >= 0 && SelectedLvlIndex < static_cast<int>(AllLevels.size()))
        if (Object* card = AllLevels[static_cast<size_t>(SelectedLvlIndex)].get()) {
            Tween::Cancel(*card);
            // The selected card starts on the right, so opening the page looks like a step forward
            // to it.
            card->transform().SetLocalPosition({kCardOffset, 0, 0});
            ArriveInMiddle(*card, kFirstArriveDelay);
        }
}

void Korvani_LvlSelectionHandler::Close() { gameObject().SetActive(false); }

void Korvani_LvlSelectionHandler::ArriveInMiddle(Object& card, float delay) {
    MoveCardTo(card, 0, delay);
    if (LevelData* data = card.GetComponent<LevelData>()) data->showDownAnim();
}

void Korvani_LvlSelectionHandler::NextBtnClick() {
    const int count = static_cast<int>(AllLevels.size());
    // Going from index 2 to 3, SelectedLvlIndex is already 3 here: card 2 leaves to -1200 and card
    // 3 comes in to 0. The range checks skip a neighbour that does not exist.
    if (SelectedLvlIndex - 1 >= 0 && SelectedLvlIndex - 1 < count)
        if (Object* leaving = AllLevels[static_cast<size_t>(SelectedLvlIndex - 1)].get())
            MoveCardTo(*leaving, -kCardOffset, 0);
    if (SelectedLvlIndex >= 0 && SelectedLvlIndex < count)
        if (Object* arriving = AllLevels[static_cast<size_t>(SelectedLvlIndex)].get())
            ArriveInMiddle(*arriving, kArriveDelay);
}

void Korvani_LvlSelectionHandler::PrevBtnClick() {
    const int count = static_cast<int>(AllLevels.size());
    // Mirror of the next step: going from index 3 to 2, card 3 leaves to +1200 and card 2 comes in
    // from the left.
    if (SelectedLvlIndex + 1 >= 0 && SelectedLvlIndex + 1 < count)
        if (Object* leaving = AllLevels[static_cast<size_t>(SelectedLvlIndex + 1)].get())
            MoveCardTo(*leaving, kCardOffset, 0);
    if (SelectedLvlIndex >= 0 && SelectedLvlIndex < count)
        if (Object* arriving = AllLevels[static_cast<size_t>(SelectedLvlIndex)].get())
            ArriveInMiddle(*arriving, kArriveDelay);
}

void Korvani_LvlSelectionHandler::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
