/*
 * Registers the templates that racers are created from, each a function that fits out a root
 * object with a tag and components. The player and the opponents share RacerBody and differ in
 * their tag and in the control component added after it.
 */
#include "content/RacerTemplates.h"

#include "platform/core/Object.h"
#include "platform/core/ResourceRegistry.h"
#include "race/ProgressTracker.h"
#include "race/Statistics.h"
#include "vehicles/Car_Controller.h"
#include "vehicles/OpponentControl.h"
#include "vehicles/PlayerControl.h"

namespace {
// vehicleName is what the racer's details show, not the template's path.
void RacerBody(Object& root, const char* racerName, const char* vehicleName) {
    auto* stats = root.AddComponent<Statistics>();
    stats->racerDetails = {racerName, vehicleName};
    root.AddComponent<ProgressTracker>();
    root.AddComponent<Car_Controller>();
}
}  // namespace

void RacerTemplates::Register(ResourceRegistry& resources) {
    resources.RegisterTemplate("PlayerVehicles/Rickshaw", [](Object& root) {
        root.SetTag("Player");
        RacerBody(root, "You", "Rickshaw");
        root.AddComponent<PlayerControl>();
    });
    const char* opponents[][2] = {{"Opponents/GreenRickshaw", "Green Rickshaw"},
                                  {"Opponents/CityHatch", "City Hatch"},
                                  {"Opponents/YellowTaxi", "Yellow Taxi"}};
    for (const auto& [path, vehicle] : opponents) {
        // The lambda keeps its own copy of the name, as it can run long after Register has
        // returned.
        std::string vehicleName = vehicle;
        resources.RegisterTemplate(path, [vehicleName](Object& root) {
            root.SetTag("Opponent");
            RacerBody(root, "Racer", vehicleName.c_str());
            root.AddComponent<OpponentControl>();
        });
    }
}
