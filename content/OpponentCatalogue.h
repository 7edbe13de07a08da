#pragma once
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "vehicles/CarFactory.h"

// One computer racer's vehicle.
struct OpponentVehicle {
    std::string path;     // its template, "Opponents/<name>"
    std::string vehicle;  // the name the standings and results show
    Color paint;          // body colour
    bool threeWheeler = false;  // a rickshaw's body on the car, or a city car's
    CarTuning tuning;
};

// The computer racers' vehicles, in the order a race scene offers them.
class OpponentCatalogue {
public:
    static const std::vector<OpponentVehicle>& Opponents();
};
