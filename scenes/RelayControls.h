#pragma once
#include "platform/core/Component.h"
#include "platform/input/TiltEmulator.h"

// Binds the player's controls to the rickshaw. The rickshaw takes its pedals, handbrake and
// nitro only through VehicleCamera's relay and steers by the phone's tilt, so this presses the
// relay for every source the player may hold: the race screen's on-screen buttons (the UIButtons
// the mobile control manager files in InputManager::mobileInput) and the keyboard or game
// controller bindings of the InputManager, whichever device is in use. A pedal is pressed fully
// while its button is held and follows the axis of a key or trigger; a relay call is made only
// when its value changes, as a finger on a pedal would.
//
// On the desktop (the input system emulating the tilt) it also takes over the emulated tilt, so
// that the on-screen steering buttons roll the phone like the arrow keys do; it hands the
// emulation back when it goes away.
//
// Once the player's rickshaw exists, it has the mobile control manager wire the on-screen buttons
// to the player's controls (respawn and pause), unless those controls do it themselves.
class RelayControls : public Component {
public:
    // What it pressed last.
    float forward = 0;      // forward pedal, 0..1
    float back = 0;         // brake pedal, -1..0
    bool handbrake = false;
    bool shift = false;     // nitro
    float steer = 0;        // the steering buttons: right minus left, -1..1

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void WireOnScreenButtons();
    void Press(float forwardPedal, float brakePedal, bool handbrakeOn, bool nitroOn);
    void Tilt();

    bool wired_ = false;        // the on-screen buttons were handed to the player's controls
    bool sent_ = false;         // the relay was pressed at least once
    bool ownsTilt_ = false;     // the input system's tilt emulation was handed to this component
    TiltEmulator tilt_;
    float heldFor_ = 0;         // seconds the steering has been held one way

    // Steering by keys and stick (see Tilt).
    static constexpr float kEaseStart = 1;        // tilt per second as a key goes down
    static constexpr float kEaseGrowth = 10;      // … growing by this much per second held
    static constexpr float kReturnRate = 3;       // tilt per second back towards level
    static constexpr float kHalfSteerSpeed = 14;  // m/s (50 km/h) at which the keys reach half as far
};
