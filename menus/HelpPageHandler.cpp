/*
 * Hides every description first, then shows the one whose list position belongs to the race
 * manager's race type; without a manager all of them stay hidden.
 */
#include "menus/HelpPageHandler.h"

#include "menus/MenuWidgets.h"
#include "race/Korvani_RaceManager.h"

void HelpPageHandler::OnEnable() {
    using RaceType = Korvani_RaceManager::RaceType;
    for (const Ref<Object>& d : Desc) MenuWidgets::Show(d, false);
    const Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();
    if (!manager) return;
    // Stays -1 for a race type without a description, which the range check below then skips.
    int shown = -1;
    if (manager->_raceType == RaceType::Circuit) shown = 0;
    if (manager->_raceType == RaceType::LapKnockout) shown = 1;
    if (manager->_raceType == RaceType::Checkpoints) shown = 2;
    if (shown >= 0 && shown < static_cast<int>(Desc.size())) MenuWidgets::Show(Desc[static_cast<size_t>(shown)], true);
}
