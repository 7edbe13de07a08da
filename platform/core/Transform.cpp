/*
 * Stores each pose relative to the parent and works out world values by recursing up the parent
 * chain, so nothing cached can go stale. World setters convert their input into the parent's
 * space, store the local result and call Touched to raise the change counts. Re-parenting edits
 * the child list and the parent pointer together, and the walks up and down the tree rely on the
 * two agreeing and on there being no cycles.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Object.h"

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->TransformPoint(localPosition_);
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    return parent_->rotation() * localRotation_;
}

// Multiplies the scales axis by axis and leaves the rotations between the levels out of account.
Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    return Vector3::Scale(parent_->lossyScale(), localScale_);
}

// Scales, then rotates, then moves, one level at a time up to the root. With scale 2, no rotation
// and position (1,0,0), local (3,0,0) becomes (7,0,0) in the parent's space.
Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint from the root downwards, each level in reverse order: 7 - 1 = 6, then 6 /
// 2 = 3. An axis with zero scale has no inverse and gives 0 instead of infinity or NaN.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vector3 unrotated = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
    auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touched();
}

void Transform::SetRotation(const Quaternion& q) {
    // Taking the parent's rotation off the left makes rotation() return q again; normalizing
    // removes the rounding error of the product.
    localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q;
    Touched();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 direction = worldPoint - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation stays as it
    // is.
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::Rotate(const Vector3& eulerDegrees) {
    // Multiplying on the right turns about the local axes. Normalizing each time keeps error from
    // building up over many calls.
    localRotation_ = (localRotation_ * Quaternion::Euler(eulerDegrees)).normalized();
    Touched();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would make every walk up the parents, such as position() or root(), run forever. A
    // null parent passes both checks and makes this a root.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Log::Error("SetParent: '" + owner_->name() + "' cannot become a child of its own descendant");
        return;
    }
    if (parent && parent->owner_->scene() != owner_->scene()) {
        Log::Error("SetParent: '" + owner_->name() + "' and its new parent belong to different scenes");
        return;
    }
    // The world pose and active state must be read before detaching, while the old parent chain
    // still applies.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    const auto activeBefore = owner_->SnapshotActive();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Called after linking so that the new ancestors are counted too; DetachFromParent has already
    // counted the old ones.
    Touched();
    owner_->RefreshActiveInHierarchy();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
        // World scale 2 under a parent scale of 4 gives a local scale of 0.5. The direct write
        // needs no Touched, as the two setters above have just raised the counts.
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    }
    // Comes last, so anything it sets off finds the object at its final pose.
    owner_->DeliverActivationChanges(activeBefore);
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    Touched();  // the old ancestors lose a moving part
    parent_ = nullptr;
    owner_->RefreshActiveInHierarchy();
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

const Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// For "Arm/Hand" the head is "Arm" and the rest, "Hand", is looked up below that child. If several
// children are called "Arm", the search goes on to the next one when the first has no "Hand".
Transform* Transform::Find(std::string_view name) const {
    const size_t slash = name.find('/');
    const std::string_view head = name.substr(0, slash);
    for (Transform* child : children_) {
        if (child->owner_->name() != head) continue;
        if (slash == std::string_view::npos) return child;
        if (Transform* found = child->Find(name.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Also true when ancestor is this Transform itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

// If A holds B and D, and B holds C, A's result is B, C, D. The list is a snapshot, so callers can
// change the hierarchy while going through it.
std::vector<Transform*> Transform::Descendants() const {
    std::vector<Transform*> out;
    std::vector<const Transform*> stack{this};
    // Pre-order walk; children pushed in reverse so they come out in hierarchy order.
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        if (t != this) out.push_back(const_cast<Transform*>(t));
        for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it) stack.push_back(*it);
    }
    return out;
}
