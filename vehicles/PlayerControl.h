#pragma once
#include "platform/core/Component.h"

class Car_Controller;

// Feeds the player's keyboard, game controller, tilt or on-screen buttons to a Car_Controller
// vehicle (a racer handed to the player); disabled while the computer drives it. The player's
// own rickshaw is driven through VehicleCamera's relay instead, so there it sends nothing.
class PlayerControl : public Component {
public:
    enum class InputTypes { Desktop = 0, Mobile = 1, Automatic = 2 };  // Automatic acts as Mobile
    enum class MobileSteerType { TiltToSteer = 0, TouchSteer = 1 };

    InputTypes inputType = InputTypes::Desktop;
    Ref<Car_Controller> car_controller;  // found at creation; none: nothing is sent
    MobileSteerType mobileSteerType = MobileSteerType::TouchSteer;  // from the stored setting
    bool autoAcceleration = false;       // from the stored setting

    void Awake() override;
    void Start() override;
    void Update() override;

    // Respawns the vehicle at its last passed route node, once the race has started.
    void Respawn();
    // The driver inputs as the vehicle receives them: braking cancels the throttle.
    void SendInputs(float accel, float brake, float steer, float handbrake, bool nitro);

private:
    void KeyboardInputs();
    void ControllerInputs();
    void MobileInputs();
};
