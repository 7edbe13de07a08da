#include "scenes/RelayControls.h"

#include <algorithm>
#include <cmath>

#include "platform/core/MathUtil.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "profile/ProfileKeys.h"
#include "vehicles/InputManager.h"
#include "vehicles/MobileControlManager.h"
#include "vehicles/PlayerControl.h"
#include "vehicles/UIButton.h"
#include "vehicles/VehicleCamera.h"
#include "vehicles/VehicleControl.h"

namespace {
bool Held(const Ref<UIButton>& button) { return button && button->buttonPressed; }
}  // namespace

void RelayControls::OnEnable() {
    InputSystem* input = InputSystem::current();
    if (!input || !input->tiltEmulation()) return;
    input->SetTiltEmulation(false);
    tilt_.Reset();
    ownsTilt_ = true;
}

void RelayControls::OnDisable() {
    // Let go of everything, so a disabled binding leaves no pedal pressed.
    if (sent_) Press(0, 0, false, false);
    steer = 0;
    if (!ownsTilt_) return;
    ownsTilt_ = false;
    if (InputSystem* input = InputSystem::current()) input->SetTiltEmulation(true);
}

void RelayControls::Update() {
    WireOnScreenButtons();
    // While the race has handed the rickshaw to the computer, the player's hands are off it
    // (pedals and tilt alike): the two would fight over the relay.
    if (const VehicleCamera* camera = VehicleCamera::instance.get(); camera && camera->carScript)
        if (const PlayerControl* hands = camera->carScript->GetComponent<PlayerControl>(); hands && !hands->enabled())
            return;
    const InputManager* manager = InputManager::instance.get();
    const InputManager::MobileInput buttons = manager ? manager->mobileInput : InputManager::MobileInput{};
    steer = (Held(buttons.steerRight) ? 1.0f : 0.0f) - (Held(buttons.steerLeft) ? 1.0f : 0.0f);
    Tilt();

    const VehicleCamera* camera = VehicleCamera::instance.get();
    if (!manager || !camera || !camera->carScript) return;
    float forwardPedal = Held(buttons.accelerate) ? 1.0f : 0.0f;
    float brakePedal = Held(buttons.brake) ? 1.0f : 0.0f;
    bool handbrakeOn = Held(buttons.handBrake);
    bool nitroOn = Held(buttons.nitro);
    if (manager->inputDevice == InputManager::InputDevice::Keyboard) {
        const InputManager::KeyboardInput& keys = manager->keyboardInput;
        const float vertical = Input::GetAxis(keys.verticalAxis);
        forwardPedal = std::max(forwardPedal, MathUtil::Clamp01(vertical));
        brakePedal = std::max(brakePedal, MathUtil::Clamp01(-vertical));
        handbrakeOn = handbrakeOn || Input::GetAxis(keys.handbrakeAxis) > 0;
        nitroOn = nitroOn || Input::GetKey(keys.nitroKey);
    } else {
        const InputManager::XboxControllerInput& pad = manager->xboxControllerInput;
        forwardPedal = std::max(forwardPedal, MathUtil::Clamp01(Input::GetAxis(pad.verticalAxis)));
        brakePedal = std::max(brakePedal, MathUtil::Clamp01(Input::GetAxis(pad.negativeVerticalAxis)));
        handbrakeOn = handbrakeOn || Input::GetButton(pad.handbrakeButton);
        nitroOn = nitroOn || Input::GetButton(pad.nitroButton);
    }
    // "Accelerate by itself": full throttle unless the brake is pressed.
    if (ProfileKeys::AutoAccelerationOn()) forwardPedal = brakePedal > 0 ? 0.0f : 1.0f;
    Press(forwardPedal, -brakePedal, handbrakeOn, nitroOn);
}

void RelayControls::WireOnScreenButtons() {
    if (wired_) return;
    MobileControlManager* mobile = MobileControlManager::instance.get();
    Object* player = gameObject().scene()->FindWithTag("Player");
    PlayerControl* controls = player ? player->GetComponent<PlayerControl>() : nullptr;
    if (!mobile || !controls) return;
    wired_ = true;
    // Touch-driven controls have the manager wire the buttons when they start.
    if (controls->inputType == PlayerControl::InputTypes::Desktop) mobile->UpdateControls(controls);
}

void RelayControls::Press(float forwardPedal, float brakePedal, bool handbrakeOn, bool nitroOn) {
    VehicleCamera* camera = VehicleCamera::instance.get();
    if (!camera) return;
    if (!sent_ || forwardPedal != forward) camera->CarAccelForward(forwardPedal);
    if (!sent_ || brakePedal != back) camera->CarAccelBack(brakePedal);
    if (!sent_ || handbrakeOn != handbrake) camera->CarHandBrake(handbrakeOn);
    if (!sent_ || nitroOn != shift) camera->CarShift(nitroOn);
    sent_ = true;
    forward = forwardPedal;
    back = brakePedal;
    handbrake = handbrakeOn;
    shift = nitroOn;
}

void RelayControls::Tilt() {
    if (!ownsTilt_) return;
    InputSystem* input = InputSystem::current();
    if (!input) return;
    // A key or a thumb on the stick is all or nothing, where a hand rolls a phone by degrees: the
    // phone they stand for rolls in slowly at first and quicker the longer the key is held, and
    // less far and less fast the faster the rickshaw goes. A tap is a small correction; a held
    // key still takes a hairpin. Letting go, or steering the other way, rolls it back at once.
    const float dt = Time::unscaledDeltaTime();
    const float held = MathUtil::Clamp(Input::GetAxisRaw("Horizontal") + steer, -1.0f, 1.0f);
    const float now = tilt_.acceleration().x;
    heldFor_ = held != 0 && held * now >= 0 ? heldFor_ + dt : 0;
    const VehicleControl* car = VehicleCamera::instance ? VehicleCamera::instance->carScript.get() : nullptr;
    const float metresPerSecond = car ? car->speed / 2.7f : 0;  // the dashboard's speed unit
    const float reach = 1 / (1 + metresPerSecond / kHalfSteerSpeed);
    const float wanted = held * reach;
    const bool rollingOut = wanted * now >= 0 && std::fabs(wanted) > std::fabs(now);
    tilt_.rate = rollingOut ? (kEaseStart + kEaseGrowth * heldFor_) * reach : kReturnRate;
    // The reading reaches the game with the next frame's input, as the emulator's own would.
    input->feed().SetAcceleration(tilt_.Update(wanted, dt));
}
