/*
 * Open activates the page's object before the slide and the adverts start; both sounds go through
 * the race manager, so without one they are skipped.
 */
#include "race_ui/EndPageHandler.h"

#include "common/SlideTween.h"
#include "race/Korvani_RaceManager.h"

void EndPageHandler::Open() {
    gameObject().SetActive(true);
    SlideTween::DropIn(_obj, rest_, SlideSeconds());
    if (Korvani_RaceManager* manager = Korvani_RaceManager::instance.get()) manager->SoundSFX(Sound());
    RunAdActions();
}

void EndPageHandler::Close() {
    if (Korvani_RaceManager* manager = Korvani_RaceManager::instance.get()) manager->SoundSFX("Button");
    gameObject().SetActive(false);
}
