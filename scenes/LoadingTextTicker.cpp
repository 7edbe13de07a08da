/*
 * On each enable, calls the sibling page handler's text animation, if present.
 */
#include "scenes/LoadingTextTicker.h"

#include "menus/Korvani_LoadingPageHandler.h"
#include "platform/core/Object.h"

void LoadingTextTicker::OnEnable() {
    if (auto* page = gameObject().GetComponent<Korvani_LoadingPageHandler>()) page->AnimLoadingTxt();
}
