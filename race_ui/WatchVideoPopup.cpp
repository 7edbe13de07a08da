/*
 * Fills an image by a fixed amount per frame, starting empty on each enable, then closes the nitro
 * offer once.
 */
#include "race_ui/WatchVideoPopup.h"

#include <algorithm>

#include "race_ui/Korvani_RaceUI.h"

void WatchVideoPopup::OnEnable() {
    isFillingImg = true;
    if (FillImage) FillImage->fillAmount = 0;
}

void WatchVideoPopup::Update() {
    if (!isFillingImg || !FillImage) return;
    FillImage->fillAmount = std::min(1.0f, FillImage->fillAmount + kFillPerFrame);
    if (FillImage->fillAmount < 1) return;
    // Cleared before the close, so later frames don't ask again.
    isFillingImg = false;
    if (Korvani_RaceUI* ui = Korvani_RaceUI::instance.get()) ui->CloseNitroPop();
}
