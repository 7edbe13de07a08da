#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

struct ColliderShape;
class PhysicsWorld;
class Rigidbody;

// Base of the collision shapes. A collider on an object that has a Rigidbody, or below one, moves
// with that body (the solid colliders of a body form one compound shape); a collider with no
// Rigidbody above it is static. Its layer is its object's layer (see PhysicsLayers).
//
// A trigger collider blocks nothing: it reports what overlaps it through OnTriggerEnter, then
// OnTriggerStay every physics step, then OnTriggerExit, to every component of both colliders'
// objects and of the objects of the bodies they move with (at least one side needs a body).
// Solid contacts report OnCollisionEnter/Stay/Exit the same way when one side is a non-kinematic
// body. Disabling, deactivating or destroying a collider removes it from the world at once;
// other changes take effect at the next physics step or ray cast.
class Collider : public Component {
public:
    Collider();
    Collider(const Collider& other);
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Name of a PhysicsMaterials entry; "" or an unknown name means the default material.
    const std::string& material() const { return material_; }
    void SetMaterial(std::string name);
    // The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Subclasses call this whenever a value their shape is built from changes.
    void ShapeChanged() {
        ++shapeVersion_;
        ++settingsChanges_;
    }

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    // The Bullet shape for an object of world scale `scale` (its offset in the object's frame
    // included); null when the collider's data describe no shape. `convex` asks for a convex
    // shape (moving bodies and triggers need one).
    virtual std::unique_ptr<ColliderShape> BuildShape(const Vector3& scale, bool convex) const = 0;

    bool isTrigger_ = false;
    std::string material_;
    std::uint32_t shapeVersion_ = 0;     // bumped by every change of the shape's data
    std::uint32_t materialVersion_ = 0;  // bumped by every change of the material's name
    std::uint64_t serial_;               // unique in the process; orders contact pairs the same way every run
    PhysicsWorld* world_ = nullptr;      // the world it is registered with, while enabled in a live scene
    // Shape, trigger and material changes of all colliders so far (lets the world skip colliders
    // that cannot have changed).
    static inline std::uint64_t settingsChanges_ = 0;
};
