/*
 * Registers the low-friction body material if it is missing, then assigns it by name to the hull.
 */
#include "vehicles/VehicleBodywork.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsMaterials.h"

void VehicleBodywork::Apply(Collider& hull) {
    if (!PhysicsMaterials::Contains(kMaterial)) PhysicsMaterials::Register({kMaterial, kFriction, kFriction, 0});
    hull.SetMaterial(kMaterial);
}
