#pragma once
#include "vehicles/CarFactory.h"
#include "vehicles/RickshawTuning.h"

// The tuning of the game's vehicles, which the vehicle factories build from.
class VehicleTuning {
public:
    // The classic rickshaw, the garage's first vehicle: a quick rickshaw (about 2.6 × 1.4 × 1.7 m,
    // 300 kg, one front wheel carried by two physics wheels 0.2 m apart, rear-wheel drive). The
    // garage's other vehicles are tuned against it.
    static RickshawTuning Rickshaw();
    // The computer racers' vehicle: a quick small city car.
    static CarTuning ComputerCar();
};
