#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

class Object;

// Position, rotation and scale of an object relative to its parent, and its place in the
// hierarchy. Children are kept in hierarchy order (the order they were attached).
// World values are computed from the parent chain on every call; scale is assumed uniform or
// axis-aligned (no shear), which is all the game uses.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& gameObject() const { return *owner_; }

    // --- local values (relative to the parent) ---
    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        Touched();
    }
    void SetLocalRotation(const Quaternion& q) {
        localRotation_ = q;
        Touched();
    }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        Touched();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    // Goes up with every write of the local pose or scale and every change of parent (never
    // down), so a caller that remembers the sum along a chain of ancestors knows whether the
    // chain's world pose can have changed without recomputing it.
    std::uint64_t changeCount() const { return changeCount_; }
    // Goes up with every such change of this Transform or of any Transform below it: a subtree
    // whose root shows the same count has not moved at all.
    std::uint64_t subtreeChangeCount() const { return subtreeChangeCount_; }

    // --- world values ---
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const {
        return Quaternion::Inverse(rotation()) * world;
    }
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up());
    void Rotate(const Vector3& eulerDegrees);  // about the local axes
    void Translate(const Vector3& worldOffset) { SetPosition(position() + worldOffset); }

    // --- hierarchy ---
    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world pose is kept, otherwise the local values are.
    // A parent inside this object's own subtree, or in another scene, is refused (logged).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    Transform* root();
    const Transform* root() const;
    // First direct child with that name, or a path "a/b/c" of direct children.
    Transform* Find(std::string_view name) const;
    bool IsChildOf(const Transform& ancestor) const;
    // Every node below this one at any depth, in hierarchy order, without this one.
    std::vector<Transform*> Descendants() const;

private:
    friend class Object;
    friend class Scene;
    void DetachFromParent();

    Object* owner_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t changeCount_ = 0;
    std::uint64_t subtreeChangeCount_ = 0;
    // Counts one change of this Transform (see changeCount and subtreeChangeCount).
    void Touched() {
        ++changeCount_;
        for (Transform* t = this; t; t = t->parent_) ++t->subtreeChangeCount_;
    }
};
