#pragma once
#include "platform/core/Component.h"
#include "race/RacerVehicle.h"

// The race's handle on a racer's vehicle and driver: on every vehicle the factories build, it
// answers the race for whichever of the two vehicle models (Car_Controller, VehicleControl) and
// drivers (PlayerControl, OpponentControl) the object carries.
class RacerVehicleBinding : public Component, public RacerVehicle {
public:
    // Car_Controller's current speed; the player's rickshaw, which has none, gives the speed its
    // gauge shows, or a speed-trap race would rank the player on nothing.
    float TrapSpeed() const override;
    void StartDriving() override;
    void StopDriving() override;
    // Only a player-driven vehicle is handed to the computer (and back). A car gets an
    // OpponentControl; the player's rickshaw, which has no Car_Controller, an Autopilot.
    void AIMode() override;
    void PlayerMode() override;
    void SetDifficulty(AiDifficulty difficulty) override;
    // The rickshaw's pedal axis reads as throttle (forward) or brake (backward); its handbrake is
    // on or off.
    DriverInputs ReadDriverInputs() const override;
    void ApplyDriverInputs(const DriverInputs& inputs) override;
    void BecomeGhost() override;
};
