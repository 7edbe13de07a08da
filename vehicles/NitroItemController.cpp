/*
 * Handles a nitro pickup: a racer's touch hides the item, counts the pickup and schedules its
 * return, and a player's touch also refills the car's nitro. Racers are recognised by the tag on
 * the root of the colliding object, so any collider of a vehicle will do.
 */
#include "vehicles/NitroItemController.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleEmitter.h"
#include "race/Korvani_RaceManager.h"
#include "race/Statistics.h"
#include "vehicles/VehicleCamera.h"
#include "vehicles/VehicleControl.h"

// Invoke finds the method by this name, so the string must match the one used in OnTriggerEnter.
NitroItemController::NitroItemController() { DefineInvokable("ReActivateItem", &NitroItemController::ReActivateItem); }

void NitroItemController::OnTriggerEnter(Collider& other) {
    Object& root = other.transform().root()->gameObject();
    Log::Info("---------- Nitro Triggered tag=" + root.tag());
    const bool player = root.CompareTag("Player");
    if (!player && !root.CompareTag("Opponent")) return;

    if (NitroItem) NitroItem->SetActive(false);
    // Switched off with the model, so the hidden item can't be collected again before it returns.
    if (NitroCollider) NitroCollider->SetEnabled(false);
    if (CollectedEffect) CollectedEffect->Play();
    Invoke("ReActivateItem", kRespawnSeconds);
    // Counted for the race reports while the racer is still racing.
    if (Statistics* racer = root.GetComponent<Statistics>(); racer && !racer->finishedRace && !racer->knockedOut)
        ++racer->pickups;

    if (!player) {
        // Computer racers burn nitro at the track's nitro zones instead.
        Log::Info("Nitro triggered with Opponent");
        return;
    }
    Log::Info("Nitro triggered with Player");
    // The refill goes to the car the camera holds, not to one looked up from the collider.
    if (VehicleCamera* camera = VehicleCamera::instance.get(); camera && camera->carScript) {
        VehicleControl& car = *camera->carScript;
        // The value stays within 0 to 100, so a full tank gains nothing.
        car.PowerShiftValue = std::clamp(car.PowerShiftValue + kNitroAdded, 0.0f, 100.0f);
        if (car.BoosterCollectEffect) {
            car.BoosterCollectEffect->Clear();
            car.BoosterCollectEffect->Play();
        }
    }
    if (Korvani_RaceManager* manager = Korvani_RaceManager::instance.get()) manager->SoundSFX("BoosterCollect");
}

void NitroItemController::ReActivateItem() {
    if (NitroItem) NitroItem->SetActive(true);
    if (NitroCollider) NitroCollider->SetEnabled(true);
    if (CollectedEffect) CollectedEffect->Clear();
}
