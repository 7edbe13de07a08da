#include "race_ui/EndPageHandler.h"

#include "race/Korvani_RaceManager.h"
#include "race_ui/PanelSlide.h"

void EndPageHandler::Open() {
    gameObject().SetActive(true);
    if (_obj) {
        if (!rest_) rest_ = _obj->transform().position();
        SlideInFromAbove(*_obj, *rest_, SlideSeconds());
    }
    if (Korvani_RaceManager* manager = Korvani_RaceManager::instance.get()) manager->SoundSFX(Sound());
    RunAdActions();
}

void EndPageHandler::Close() {
    if (Korvani_RaceManager* manager = Korvani_RaceManager::instance.get()) manager->SoundSFX("Button");
    gameObject().SetActive(false);
}
