/*
 * Applies the stored steering choice to the panels and the player's controls, then sorts the
 * on-screen buttons by their action. Driving buttons are handed to InputManager's mobileInput,
 * while Respawn and Pause get click handlers of their own. Awake stores "Touch" when no choice
 * exists yet, so UpdateControls should come after it.
 */
#include "vehicles/MobileControlManager.h"

#include "platform/store/Prefs.h"
#include "profile/ProfileKeys.h"
#include "race/Korvani_RaceManager.h"
#include "vehicles/InputManager.h"
#include "vehicles/PlayerControl.h"
#include "vehicles/UIButton.h"

void MobileControlManager::Awake() {
    instance = this;
    if (!Prefs::HasKey(ProfileKeys::MobileControlType)) Prefs::SetString(ProfileKeys::MobileControlType, "Touch");
}

void MobileControlManager::UpdateControls(PlayerControl* pc) {
    const std::string type = Prefs::GetString(ProfileKeys::MobileControlType);
    // Any stored value other than "Touch" or "Tilt" leaves the panels and the steering type as
    // they were.
    if (type == "Touch") {
        if (touchPanel) touchPanel->SetActive(true);
        if (tiltPanel) tiltPanel->SetActive(false);
        if (pc) pc->mobileSteerType = PlayerControl::MobileSteerType::TouchSteer;
    } else if (type == "Tilt") {
        if (touchPanel) touchPanel->SetActive(false);
        if (tiltPanel) tiltPanel->SetActive(true);
        if (pc) pc->mobileSteerType = PlayerControl::MobileSteerType::TiltToSteer;
    }
    playerControl = pc;

    InputManager* manager = InputManager::instance.get();
    // The panels and steering type are already applied here, but without an input manager no
    // button is wired, Respawn and Pause included.
    if (!manager) return;
    InputManager::MobileInput& mobile = manager->mobileInput;
    using Action = UIButton::ButtonAction;
    // When several buttons share a driving action, mobileInput keeps the last one found.
    for (UIButton* button : gameObject().GetComponentsInChildren<UIButton>(true)) {
        switch (button->buttonAction) {
            case Action::Accelerate: mobile.accelerate = button; break;
            case Action::Brake: mobile.brake = button; break;
            case Action::Handbrake: mobile.handBrake = button; break;
            case Action::SteerLeft: mobile.steerLeft = button; break;
            case Action::SteerRight: mobile.steerRight = button; break;
            case Action::Nitro: mobile.nitro = button; break;
            case Action::Respawn:
                // Looks up playerControl at the press rather than now, so it follows a later
                // change of player and does nothing once the manager or the player is gone.
                button->onClick.push_back([self = Ref<MobileControlManager>(this)] {
                    if (self && self->playerControl) self->playerControl->Respawn();
                });
                break;
            case Action::Pause:
                // The race screen answers it (a pause panel, or a resume).
                button->onClick.push_back([] { Korvani_RaceManager::hooks.pausePressed.Emit(); });
                break;
            // The race cameras' view cycling is wired by the follow camera when it exists.
            case Action::SwitchCamera: break;
        }
    }
}
