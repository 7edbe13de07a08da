/*
 * Shows and hides the settings pop-up, which publishes itself in Awake before going inactive so
 * that the title page can still find and open it.
 */
#include "menus/Korvani_settingsPageHandler.h"

#include "common/SlideTween.h"
#include "menus/Korvani_MenuPageHandler.h"
#include "platform/ui/Button.h"

void Korvani_settingsPageHandler::Awake() {
    Instance = this;
    gameObject().SetActive(false);
}

void Korvani_settingsPageHandler::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Korvani_settingsPageHandler::Open() {
    gameObject().SetActive(true);
    if (CloseBtn) SlideTween::Grow(Ref<Object>(&CloseBtn->gameObject()), 0, 0.5f, 0.4f);
    SlideTween::In(PopUp, Vector3::zero(), SlideTween::kAbove, 0.5f, 0.2f);
}

void Korvani_settingsPageHandler::Close() {
    // Without a title page the pop-up still closes, just with no click sound and no entrance.
    Korvani_MenuPageHandler* title = Korvani_MenuPageHandler::Instance.get();
    if (title) title->ButtonSFX();
    gameObject().SetActive(false);
    if (title) title->Open();
}
