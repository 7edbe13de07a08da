/*
 * Answers ray casts across all live scenes by asking each scene's PhysicsWorld and merging the
 * answers. The layer calls go straight to PhysicsLayers.
 */
#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
// Empty without a current Runtime, so queries then find nothing; scenes that have no PhysicsWorld
// are left out.
std::vector<PhysicsWorld*> LiveWorlds() {
    std::vector<PhysicsWorld*> out;
    if (Runtime* runtime = Runtime::current())
        for (Scene* scene : runtime->scenes().liveScenes())
            if (auto* world = scene->GetSystem<PhysicsWorld>()) out.push_back(world);
    return out;
}
}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t layerMask,
                      RaycastHit& hit, bool includeTriggers) {
    bool found = false;
    for (PhysicsWorld* world : LiveWorlds()) {
        // Each world writes to its own candidate, so hit changes only for a closer find: distances
        // 8, then 5, then 6 leave 5. On a tie the earlier scene wins.
        RaycastHit candidate;
        if (world->Raycast(origin, direction, maxDistance, layerMask, candidate, includeTriggers) &&
            (!found || candidate.distance < hit.distance)) {
            hit = candidate;
            found = true;
        }
    }
    return found;
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            std::uint32_t layerMask, bool includeTriggers) {
    std::vector<RaycastHit> out;
    for (PhysicsWorld* world : LiveWorlds()) {
        std::vector<RaycastHit> hits = world->RaycastAll(origin, direction, maxDistance, layerMask, includeTriggers);
        out.insert(out.end(), hits.begin(), hits.end());
    }
    // The joined lists are ordered by scene, so they need sorting by distance; the stable sort
    // keeps scene order among equal distances.
    std::stable_sort(out.begin(), out.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { PhysicsLayers::IgnoreLayerCollision(a, b, ignore); }

bool Physics::GetIgnoreLayerCollision(int a, int b) { return PhysicsLayers::GetIgnoreLayerCollision(a, b); }
