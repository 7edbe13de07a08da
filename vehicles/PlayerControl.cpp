/*
 * Each frame, one input source is read, chosen by inputType and, on desktop, by the device
 * InputManager currently reports. Whatever the source, it is reduced to the same five values,
 * which SendInputs writes into the Car_Controller found on this object at Awake. Pause and respawn
 * requests bypass the vehicle and go to the race manager, if there is one.
 */
#include "vehicles/PlayerControl.h"

#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/input/Input.h"
#include "profile/ProfileKeys.h"
#include "race/Korvani_RaceManager.h"
#include "race/Statistics.h"
#include "vehicles/Car_Controller.h"
#include "vehicles/InputManager.h"
#include "vehicles/MobileControlManager.h"
#include "vehicles/UIButton.h"

void PlayerControl::Awake() { car_controller = GetComponent<Car_Controller>(); }

// Without an InputManager the component disables itself, so Update stops running and the error is
// logged once rather than every frame.
void PlayerControl::Start() {
    if (!InputManager::instance) {
        Log::Error("No InputManager found in the scene: add one to the scene for the player's controls to work");
        SetEnabled(false);
        return;
    }
    autoAcceleration = ProfileKeys::AutoAccelerationOn();
    if (inputType != InputTypes::Desktop)
        if (MobileControlManager* mobile = MobileControlManager::instance.get()) mobile->UpdateControls(this);
}

void PlayerControl::Update() {
    const InputManager* manager = InputManager::instance.get();
    // The reading methods below dereference InputManager::instance unchecked, so this test has to
    // come before them on every frame.
    if (!manager) return;
    if (inputType != InputTypes::Desktop)
        MobileInputs();
    else if (manager->inputDevice == InputManager::InputDevice::Keyboard)
        KeyboardInputs();
    else
        ControllerInputs();
}

void PlayerControl::KeyboardInputs() {
    const InputManager::KeyboardInput& keys = InputManager::instance->keyboardInput;
    const float vertical = Input::GetAxis(keys.verticalAxis);
    // One axis carries both pedals: at -0.6 the throttle clamps to 0 and the brake gets 0.6. With
    // auto acceleration the throttle stays 1 whatever the axis says, and SendInputs drops it while
    // braking.
    const float throttle = autoAcceleration ? 1.0f : MathUtil::Clamp01(vertical);
    SendInputs(throttle, MathUtil::Clamp01(-vertical), MathUtil::Clamp(Input::GetAxis(keys.horizontalAxis), -1.0f, 1.0f),
               MathUtil::Clamp01(Input::GetAxis(keys.handbrakeAxis)), Input::GetKey(keys.nitroKey));
    // Escape is the back key: the race screen pauses through BackKeyRouter, so an open pop-up closes first.
    if (keys.pauseKey != Input::backKey && Input::GetKeyDown(keys.pauseKey))
        if (Korvani_RaceManager* race = Korvani_RaceManager::instance.get()) race->PauseRace();
    if (Input::GetKeyDown(keys.respawnKey)) Respawn();
}

void PlayerControl::ControllerInputs() {
    const InputManager::XboxControllerInput& pad = InputManager::instance->xboxControllerInput;
    const float throttle = autoAcceleration ? 1.0f : MathUtil::Clamp01(Input::GetAxis(pad.verticalAxis));
    SendInputs(throttle, MathUtil::Clamp01(Input::GetAxis(pad.negativeVerticalAxis)),
               MathUtil::Clamp(Input::GetAxis(pad.horizontalAxis), -1.0f, 1.0f),
               Input::GetButton(pad.handbrakeButton) ? 1.0f : 0.0f, Input::GetButton(pad.nitroButton));
    if (Input::GetButtonDown(pad.pauseButton))
        if (Korvani_RaceManager* race = Korvani_RaceManager::instance.get()) race->PauseRace();
    if (Input::GetButton(pad.respawnButton)) Respawn();
}

void PlayerControl::MobileInputs() {
    const InputManager::MobileInput& buttons = InputManager::instance->mobileInput;
    float steer = 0;
    if (mobileSteerType == MobileSteerType::TiltToSteer)
        steer = Input::acceleration().x;
    else if (buttons.steerRight && buttons.steerLeft)
        steer = buttons.steerRight->inputValue - buttons.steerLeft->inputValue;
    // A button that is not wired reads as released, so a panel may leave some out.
    const float throttle = autoAcceleration ? 1.0f : (buttons.accelerate ? buttons.accelerate->inputValue : 0.0f);
    SendInputs(throttle, buttons.brake ? buttons.brake->inputValue : 0.0f, steer,
               buttons.handBrake ? buttons.handBrake->inputValue : 0.0f,
               buttons.nitro ? buttons.nitro->buttonPressed : false);
}

void PlayerControl::SendInputs(float accel, float brake, float steer, float handbrake, bool nitro) {
    Car_Controller* car = car_controller.get();
    if (!car) return;
    // Any brake above 0 cuts the throttle completely: accel 1 with brake 0.2 gives motor 0 and
    // brake 0.2. Auto acceleration relies on this to let the player slow down.
    car->motorInput = brake <= 0 ? accel : 0.0f;
    car->brakeInput = brake;
    car->steerInput = steer;
    car->handbrakeInput = handbrake;
    car->usingNitro = nitro;
}

void PlayerControl::Respawn() {
    Korvani_RaceManager* race = Korvani_RaceManager::instance.get();
    if (!race || !race->raceStarted) return;
    const Statistics* stats = GetComponent<Statistics>();
    // On an object without Statistics the race manager is handed a null node.
    race->RespawnRacer(&gameObject(), stats ? stats->lastPassedNode.get() : nullptr, 3.0f);
}
