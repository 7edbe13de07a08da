/*
 * Activates the page before starting its body's slide; closing deactivates the page's whole
 * object.
 */
#include "menus/QuickRacePageHandler.h"

#include "common/SlideTween.h"

void QuickRacePageHandler::Open() {
    gameObject().SetActive(true);
    SlideTween::In(_obj, rest_, SlideTween::kAbove, 0.5f, 0.2f);
}

void QuickRacePageHandler::Close() { gameObject().SetActive(false); }
