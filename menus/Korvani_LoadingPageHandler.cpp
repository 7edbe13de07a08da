/*
 * Picks a random picture and restarts the dots each time the page shows, while AnimLoadingTxt
 * keeps the text moving by scheduling itself again.
 */
#include "menus/Korvani_LoadingPageHandler.h"

#include <string>

#include "menus/MenuWidgets.h"
#include "platform/core/Random.h"

Korvani_LoadingPageHandler::Korvani_LoadingPageHandler() {
    DefineInvokable("AnimLoadingTxt", &Korvani_LoadingPageHandler::AnimLoadingTxt);
}

void Korvani_LoadingPageHandler::OnEnable() {
    if (LoadingImg && !LoadingImgs.empty())
        LoadingImg->sprite = LoadingImgs[static_cast<size_t>(Random::Range(0, static_cast<int>(LoadingImgs.size())))];
    count = 0;
}

void Korvani_LoadingPageHandler::AnimLoadingTxt() {
    count += 1;
    MenuWidgets::SetText(LoadingTxt, "Loading" + std::string(static_cast<size_t>(count), '.'));
    // Resets only after the text is set, so four dots last one tick and the next shows one.
    if (count >= 4) count = 0;
    Invoke("AnimLoadingTxt", 0.1f);
}
