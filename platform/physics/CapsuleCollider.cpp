/*
 * Builds a Bullet capsule along one of the object's axes. Setters store their value and call
 * ShapeChanged; BuildShape turns radius and full height into Bullet's measures.
 */
#include "platform/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/ColliderShape.h"

void CapsuleCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    direction_ = direction;
    ShapeChanged();
}

std::unique_ptr<ColliderShape> CapsuleCollider::BuildShape(const Vector3& scale, bool) const {
    // Any direction other than 0 or 2 means the y axis.
    const int axis = direction_ == 0 || direction_ == 2 ? direction_ : 1;
    const float along = std::abs(scale[axis]);
    // The larger crosswise scale wins, as a capsule stays round. Radius 0.5, height 2 and scale
    // (1, 3, 2) along y give r = 1 and a straight part of 6 - 2 = 4. A height below the diameter
    // leaves 0, a sphere.
    const float across = std::max(std::abs(scale[(axis + 1) % 3]), std::abs(scale[(axis + 2) % 3]));
    const float r = std::abs(radius_) * across;
    // Bullet's height is the straight part between the two ends.
    const float straight = std::max(0.0f, std::abs(height_) * along - 2 * r);
    auto out = std::make_unique<ColliderShape>();
    if (axis == 0)
        out->shape = std::make_unique<btCapsuleShapeX>(r, straight);
    else if (axis == 2)
        out->shape = std::make_unique<btCapsuleShapeZ>(r, straight);
    else
        out->shape = std::make_unique<btCapsuleShape>(r, straight);
    out->offset.setOrigin(ToBullet(Vector3::Scale(center_, scale)));
    // A cylinder of the straight length plus the two half spheres.
    out->volume = std::numbers::pi_v<float> * r * r * (straight + 4.0f / 3.0f * r);
    return out;
}
