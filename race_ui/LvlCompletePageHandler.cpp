/*
 * Hands the finished level and score to the ad service, or does nothing without one.
 */
#include "race_ui/LvlCompletePageHandler.h"

#include "profile/StoreManager.h"
#include "race/RaceHandOver.h"
#include "services/AdManager.h"

void LvlCompletePageHandler::RunAdActions() const {
    AdManager* ads = AdManager::instance.get();
    if (!ads) return;
    // Winning unlocks the next level in Prefs only; LvlNo stays the level just raced.
    ads->RunActions(AdManager::PageType::LC, RaceHandOver::LvlNo, StoreManager::GetScore());
    ads->ShowLCMoreGames();
    ads->ShowSocialBtns();
}
