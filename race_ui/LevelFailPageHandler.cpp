#include "race_ui/LevelFailPageHandler.h"

#include "common/SlideTween.h"
#include "race/RaceHandOver.h"
#include "race/Korvani_RaceManager.h"
#include "services/AdManager.h"

void LevelFailPageHandler::Open() {
    gameObject().SetActive(true);
    SlideTween::DropIn(_obj, rest_, 0.8f);
    if (Korvani_RaceManager* manager = Korvani_RaceManager::instance.get()) manager->SoundSFX("FailPage");
    if (AdManager* ads = AdManager::instance.get())
        ads->RunActions(AdManager::PageType::LF, RaceHandOver::LvlNo, 0);
}

void LevelFailPageHandler::Close() {
    if (Korvani_RaceManager* manager = Korvani_RaceManager::instance.get()) manager->SoundSFX("Button");
    gameObject().SetActive(false);
}
