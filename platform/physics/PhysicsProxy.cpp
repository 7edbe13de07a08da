/*
 * Leads from what Bullet reports, a collision object or a part and child index, back to the proxy
 * and collider behind it, or null.
 */
#include "platform/physics/PhysicsProxy.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

ColliderEntry* PhysicsProxy::ColliderAt(int part, int index) const {
    if (colliders.empty()) return nullptr;
    if (colliders.size() > 1 && part == -1 && index >= 0 && index < static_cast<int>(colliders.size()))
        return colliders[static_cast<size_t>(index)];
    return colliders.front();
}

PhysicsProxy* PhysicsProxy::Of(const btCollisionObject* object) {
    return object ? static_cast<PhysicsProxy*>(object->getUserPointer()) : nullptr;
}
