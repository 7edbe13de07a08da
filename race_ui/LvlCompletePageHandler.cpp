#include "race_ui/LvlCompletePageHandler.h"

#include "common/SlideTween.h"
#include "race/RaceHandOver.h"
#include "profile/StoreManager.h"
#include "race/Korvani_RaceManager.h"
#include "services/AdManager.h"

void LvlCompletePageHandler::Open() {
    gameObject().SetActive(true);
    SlideTween::DropIn(_obj, rest_, 0.5f);
    if (Korvani_RaceManager* manager = Korvani_RaceManager::instance.get()) manager->SoundSFX("WinPage");
    if (AdManager* ads = AdManager::instance.get())
        ads->RunActions(AdManager::PageType::LC, RaceHandOver::LvlNo, StoreManager::GetScore());
}

void LvlCompletePageHandler::Close() {
    if (Korvani_RaceManager* manager = Korvani_RaceManager::instance.get()) manager->SoundSFX("Button");
    gameObject().SetActive(false);
}
