#include "race_ui/LevelFailPageHandler.h"

#include "race/RaceHandOver.h"
#include "race/Korvani_RaceManager.h"
#include "race_ui/PanelSlide.h"
#include "services/AdManager.h"

void LevelFailPageHandler::Open() {
    gameObject().SetActive(true);
    if (_obj) {
        if (!rest_) rest_ = _obj->transform().position();
        SlideInFromAbove(*_obj, *rest_, 0.8f);
    }
    if (Korvani_RaceManager* manager = Korvani_RaceManager::instance.get()) manager->SoundSFX("FailPage");
    if (AdManager* ads = AdManager::instance.get())
        ads->RunActions(AdManager::PageType::LF, RaceHandOver::LvlNo, 0);
}

void LevelFailPageHandler::Close() {
    if (Korvani_RaceManager* manager = Korvani_RaceManager::instance.get()) manager->SoundSFX("Button");
    gameObject().SetActive(false);
}
