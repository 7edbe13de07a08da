/*
 * Builds a Bullet box from a size and centre given before scaling. Each setter stores its value
 * and then calls ShapeChanged; BuildShape applies the scale.
 */
#include "platform/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/ColliderShape.h"

void BoxCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
}

std::unique_ptr<ColliderShape> BoxCollider::BuildShape(const Vector3& scale, bool) const {
    // Absolute values keep the edges positive under a mirroring scale; the centre below keeps its
    // sign, so it does move to the other side.
    const Vector3 extents{std::abs(size_.x * scale.x), std::abs(size_.y * scale.y), std::abs(size_.z * scale.z)};
    const btVector3 half = ToBullet(extents * 0.5f);
    auto box = std::make_unique<btBoxShape>(half);
    // Bullet keeps the margin inside the box; a thin box needs a thinner margin to keep its size.
    const btScalar thinnest = std::min({half.x(), half.y(), half.z()});
    // With a thinnest half edge of 0.02 the margin is at most 0.01.
    box->setMargin(std::min(box->getMargin(), thinnest * btScalar(0.5)));
    auto out = std::make_unique<ColliderShape>();
    out->shape = std::move(box);
    out->offset.setOrigin(ToBullet(Vector3::Scale(center_, scale)));
    out->volume = extents.x * extents.y * extents.z;
    return out;
}
