/*
 * Stores a ball's centre and radius, reports each change through ShapeChanged, and builds the
 * matching Bullet sphere on request.
 */
#include "platform/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/ColliderShape.h"

void SphereCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

std::unique_ptr<ColliderShape> SphereCollider::BuildShape(const Vector3& scale, bool) const {
    // Signs are dropped so mirrored objects keep a positive radius: 0.5 under scale (1, -3, 2)
    // gives 1.5. The centre below keeps them.
    const float r = std::abs(radius_) * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    auto out = std::make_unique<ColliderShape>();
    out->shape = std::make_unique<btSphereShape>(r);
    out->offset.setOrigin(ToBullet(Vector3::Scale(center_, scale)));
    out->volume = 4.0f / 3.0f * std::numbers::pi_v<float> * r * r * r;
    return out;
}
