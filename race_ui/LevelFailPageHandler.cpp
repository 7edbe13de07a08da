/*
 * Runs the LF ad actions for the raced level; without an AdManager, does nothing.
 */
#include "race_ui/LevelFailPageHandler.h"

#include "race/RaceHandOver.h"
#include "services/AdManager.h"

void LevelFailPageHandler::RunAdActions() const {
    if (AdManager* ads = AdManager::instance.get()) ads->RunActions(AdManager::PageType::LF, RaceHandOver::LvlNo, 0);
}
