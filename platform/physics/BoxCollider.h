#pragma once
#include "platform/physics/Collider.h"

// A box aligned with its object's axes.
class BoxCollider : public Collider {
public:
    // Centre in the object's frame and edge lengths, both before the object's scale (units).
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& size);

private:
    std::unique_ptr<ColliderShape> BuildShape(const Vector3& scale, bool convex) const override;

    Vector3 center_;
    Vector3 size_{1, 1, 1};
};
