#pragma once
#include "platform/physics/Collider.h"

// A ball. A non-uniform object scale uses its largest axis.
class SphereCollider : public Collider {
public:
    // Centre in the object's frame and radius, both before the object's scale (units).
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);

private:
    std::unique_ptr<ColliderShape> BuildShape(const Vector3& scale, bool convex) const override;

    Vector3 center_;
    float radius_ = 0.5f;
};
