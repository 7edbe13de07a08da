/*
 * Lists the computer racers' vehicles, built once on the first call, which share one base tuning
 * and differ in looks and top speed.
 */
#include "content/OpponentCatalogue.h"

#include "content/VehicleTuning.h"

namespace {
// The computer car at another top speed (mph).
CarTuning Geared(float topSpeed) {
    CarTuning tuning = VehicleTuning::ComputerCar();
    tuning.topSpeed = topSpeed;
    return tuning;
}
}  // namespace

const std::vector<OpponentVehicle>& OpponentCatalogue::Opponents() {
    // Paths and display names also appear in RacerTemplates; change both together.
    static const std::vector<OpponentVehicle> opponents = {
        {"Opponents/GreenRickshaw", "Green Rickshaw", {0.15f, 0.6f, 0.25f}, true, Geared(66)},
        {"Opponents/CityHatch", "City Hatch", {0.8f, 0.15f, 0.12f}, false, Geared(72)},
        {"Opponents/YellowTaxi", "Yellow Taxi", {0.95f, 0.75f, 0.05f}, false, Geared(70)},
    };
    return opponents;
}
