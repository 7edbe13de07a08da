#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"

// Queries across the physics of every live scene, and the layer collision matrix.
class Physics {
public:
    // The closest collider the ray from origin along direction meets within maxDistance (units;
    // infinity allowed) whose object's layer is in layerMask (LayerMask::GetMask); trigger
    // colliders only with includeTriggers. False, hit untouched, when nothing is hit (also for a
    // zero direction or a distance that is not positive). A convex collider is not hit by a ray
    // starting inside it; mesh and terrain surfaces are hit from either side. Colliders added or
    // removed since the last step count; poses written to Transforms since then do not yet.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t layerMask,
                        RaycastHit& hit, bool includeTriggers = false);
    // Every collider the ray meets, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                              std::uint32_t layerMask = LayerMask::DefaultRaycastLayers,
                                              bool includeTriggers = false);

    // See PhysicsLayers.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
};
