#pragma once
#include "race/AiDifficulty.h"
#include "race/DriverInputs.h"

// The race's view of a racer's vehicle and driver. The vehicles implement it on each racer's
// object (vehicles/RacerVehicleBinding); the race finds it with GetComponent<RacerVehicle>() and
// skips a racer that has none.
class RacerVehicle {
public:
    virtual ~RacerVehicle() = default;

    // The speed a speed trap records, in mph for every vehicle.
    virtual float TrapSpeed() const = 0;
    // The race has started: the vehicle may be driven.
    virtual void StartDriving() = 0;
    // The driver's inputs are switched off; a computer-driven car rolls to a stop.
    virtual void StopDriving() = 0;
    // The computer takes over the wheel (a finished or knocked-out player).
    virtual void AIMode() = 0;
    // The player takes the wheel back.
    virtual void PlayerMode() = 0;
    virtual void SetDifficulty(AiDifficulty difficulty) = 0;
    // The driver's inputs as the vehicle reads them now (recorded each physics step).
    virtual DriverInputs ReadDriverInputs() const = 0;
    // Gives the vehicle recorded inputs, so its wheels, lights and effects move as they did.
    virtual void ApplyDriverInputs(const DriverInputs& inputs) = 0;
    // The vehicle is a ghost's copy: its brake lights, wheel effects and guide arrow go.
    virtual void BecomeGhost() = 0;
};
