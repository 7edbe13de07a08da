/*
 * Runs the LC ad actions with the raced level and the current score; without an AdManager, does
 * nothing.
 */
#include "race_ui/LvlCompletePageHandler.h"

#include "profile/StoreManager.h"
#include "race/RaceHandOver.h"
#include "services/AdManager.h"

void LvlCompletePageHandler::RunAdActions() const {
    if (AdManager* ads = AdManager::instance.get())
        ads->RunActions(AdManager::PageType::LC, RaceHandOver::LvlNo, StoreManager::GetScore());
}
