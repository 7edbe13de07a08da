#pragma once
#include "platform/physics/Collider.h"

// A cylinder with half-ball ends along one of its object's axes.
class CapsuleCollider : public Collider {
public:
    // Centre in the object's frame, radius and total height (ends included), all before the
    // object's scale (units). A height below twice the radius makes a ball.
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    // The axis it lies along: 0 = X, 1 = Y, 2 = Z (others are taken as Y).
    int direction() const { return direction_; }
    void SetDirection(int direction);

private:
    std::unique_ptr<ColliderShape> BuildShape(const Vector3& scale, bool convex) const override;

    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};
