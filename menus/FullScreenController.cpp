/*
 * Moves the first launch from windowed to full screen in two steps; the stored flag is written
 * only by the second, so a launch that ends before it repeats both.
 */
#include "menus/FullScreenController.h"

#include "platform/render/Screen.h"
#include "platform/store/Prefs.h"
#include "profile/ProfileKeys.h"

FullScreenController::FullScreenController() {
    DefineInvokable("ShowFullScreen", &FullScreenController::ShowFullScreen);
}

void FullScreenController::Awake() {
    if (Prefs::GetInt(ProfileKeys::EnableFullScreen, 0) != 0) return;
    Screen::SetFullScreen(false);
    Invoke("ShowFullScreen", 1);
}

void FullScreenController::ShowFullScreen() {
    Screen::SetFullScreen(true);
    Prefs::SetInt(ProfileKeys::EnableFullScreen, 1);
}
