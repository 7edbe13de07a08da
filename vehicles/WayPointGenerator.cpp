/*
 * Drops markers along the player's route through a timer that renews itself. The countdownEnded
 * hook starts the chain, and each GeneratePoint call schedules the next. With a delayTime of 2,
 * markers fall 1, 3 and 5 seconds after the countdown.
 */
#include "vehicles/WayPointGenerator.h"

#include "race/Korvani_RaceManager.h"
#include "vehicles/VehicleCamera.h"
#include "vehicles/VehicleControl.h"

WayPointGenerator::WayPointGenerator() { DefineInvokable("GeneratePoint", &WayPointGenerator::GeneratePoint); }

void WayPointGenerator::Awake() {
    Instance = this;
    Korvani_RaceManager::hooks.countdownEnded.Connect(*this, [this] { StartGeneratePoints(); });
}

void WayPointGenerator::StartGeneratePoints() { Invoke("GeneratePoint", delayTime * 0.5f); }

void WayPointGenerator::GeneratePoint() {
    VehicleCamera* camera = VehicleCamera::instance.get();
    if (WayPointObject && camera && camera->carScript) {
        const Vector3 at = camera->carScript->transform().position() + Vector3{0, kMarkerHeight, 0};
        Object::Instantiate(*WayPointObject, at, Quaternion::identity());
    }
    // Scheduled even when no marker could be placed, so a missing camera or vehicle skips one drop
    // without ending the chain.
    Invoke("GeneratePoint", delayTime);
}
