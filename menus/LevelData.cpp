/*
 * Fills a level card from the menu controller's current mode and track list each time the card is
 * enabled, and separately animates the fill of DownImg.
 */
#include "menus/LevelData.h"

#include <string>

#include "menus/Korvani_LvlSelectionHandler.h"
#include "menus/Korvani_MenuManager.h"
#include "menus/MenuWidgets.h"
#include "platform/core/Tween.h"
#include "platform/ui/Image.h"

void LevelData::OnEnable() { Refresh(); }

void LevelData::Refresh() {
    using RaceType = Korvani_MenuManager::RaceType;
    const Korvani_MenuManager* menu = Korvani_MenuManager::Instance.get();
    if (!menu) return;
    const RaceType mode = menu->_raceType;
    const auto& tracks = menu->menuTracks;
    // Levels count from 1 and tracks from 0, so level 3 reads tracks[2]. A level with no track
    // leaves the lap text alone.
    if (LvlNo >= 1 && LvlNo <= static_cast<int>(tracks.size()))
        MenuWidgets::SetText(LapsCountTxt, std::to_string(tracks[static_cast<size_t>(LvlNo - 1)].laps));
    MenuWidgets::SetText(LvlTxt, "Level " + std::to_string(LvlNo));
    std::string reward = "$";  // built by appending: GCC 12 misreads "$" + text as an overlapping copy
    // Level 1 shows $200 and level 5 shows $600.
    reward.append(std::to_string(100 * LvlNo + 100));
    MenuWidgets::SetText(RewardValueTxt, reward);
    MenuWidgets::SetText(BestTimeTxt, Korvani_MenuManager::BestTimeText(mode, LvlNo));
    if (mode == RaceType::Checkpoints) MenuWidgets::SetText(RaceTypeTxt, "Time Trial");
    if (mode == RaceType::LapKnockout) MenuWidgets::SetText(RaceTypeTxt, "Elimination");
    if (mode == RaceType::Circuit) MenuWidgets::SetText(RaceTypeTxt, "Circuit");
    // With a level count of 3, level 3 is open and level 4 is covered.
    MenuWidgets::Show(LockObj, LvlNo > Korvani_MenuManager::LevelCount(mode));
    // Pictures repeat when levels outnumber them: with 4 pictures, level 4 takes picture 0 and
    // level 5 picture 1. The empty check also prevents a remainder by zero.
    if (const Korvani_LvlSelectionHandler* page = Korvani_LvlSelectionHandler::Instance.get())
        if (LvlImg && !page->LvlImgs.empty())
            LvlImg->sprite = page->LvlImgs[static_cast<size_t>(LvlNo) % page->LvlImgs.size()];
}

void LevelData::showDownAnim() {
    // Emptied at once, because the tween waits half a second before its first step.
    if (DownImg) DownImg->fillAmount = 0;
    Ref<LevelData> self = this;
    Tween::Value(gameObject(), 0, 1, 0.2f, [self](float v) {
        if (self) self->AnimAmount(v);
    }).SetDelay(0.5f).SetEase(Ease::Linear);
}

void LevelData::AnimAmount(float currentVal) {
    if (DownImg) DownImg->fillAmount = currentVal;
}
