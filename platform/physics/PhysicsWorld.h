#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Scene.h"
#include "platform/core/Vector3.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/RaycastHit.h"

class btCollisionDispatcher;
class btBroadphaseInterface;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
struct btOverlapFilterCallback;
struct BodyEntry;
struct ColliderEntry;
class Collider;
class Rigidbody;
class Transform;
class WheelCollider;
class WheelSimulation;

// A scene's physics: a Bullet world holding the scene's enabled colliders and bodies, stepped with
// the engine's fixed step (one Bullet step of exactly that length, no substeps, gravity
// (0, -9.81, 0)), preceded by the WheelColliders' step (see WheelSimulation) and followed by the
// trigger and collision callbacks.
//
// Colliders, bodies and wheels register while enabled on an active object and leave at once when
// disabled, deactivated or destroyed. Everything else the world notices by itself at the next step
// (or query) by comparing with what it last saw: re-parenting, a body added above a collider,
// layer, scale, shape and material changes, poses written to Transforms.
//
// Each scene has its own world. Objects kept across scene loads go on in the kept scene's world
// (they collide only with other kept objects; Physics' queries see every live scene). One moved
// there joins that world when the scene it left is unloaded or it is next enabled.
//
// Bullet's process-wide hooks for compound children and for new contact points are set to this
// layer's functions: every Bullet shape's user pointer is its ColliderEntry.
class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The scene's world, created on first use.
    static PhysicsWorld& Of(Scene& scene);
    // The nearest body registered with a world on `transform`'s object or above it, or null.
    static Rigidbody* FindBody(const Transform& transform);

    Vector3 gravity() const { return gravity_; }  // m/s²
    void SetGravity(const Vector3& gravity);

    // The closest collider the ray meets within maxDistance (units; infinity allowed) whose
    // object's layer is in layerMask; triggers only with includeTriggers; the colliders moving with
    // `ignore` never (a wheel's ray skips its own vehicle). See Physics::Raycast.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t layerMask,
                 RaycastHit& hit, bool includeTriggers = false, const Rigidbody* ignore = nullptr);
    // Every such collider, nearest first.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       std::uint32_t layerMask, bool includeTriggers = false,
                                       const Rigidbody* ignore = nullptr);

    void FixedStep(float step) override;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class WheelCollider;
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(WheelCollider& wheel);
    void Remove(WheelCollider& wheel);

    // Brings Bullet in line with the components. With poll, also looks for what changed without
    // telling the world (done every step; queries only settle registrations).
    void Refresh(bool poll);
    void RefreshCollider(ColliderEntry& entry, bool poll, bool layersChanged);
    void Place(ColliderEntry& entry, Rigidbody* body, const Vector3& position, const Quaternion& rotation,
               const Vector3& scale);
    void Unplace(ColliderEntry& entry);
    void ReadMaterial(ColliderEntry& entry);
    void Detach(BodyEntry& entry);
    void Rebuild(BodyEntry& entry);
    void MoveStatic(ColliderEntry& entry, const Vector3& position, const Quaternion& rotation);
    void FollowBodies();
    void BeforeStep(BodyEntry& entry, float step);
    void AfterStep(BodyEntry& entry);
    std::vector<RaycastHit> Cast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                 std::uint32_t layerMask, bool includeTriggers, const Rigidbody* ignore, bool all);

    Scene& scene_;
    Vector3 gravity_{0, -9.81f, 0};
    // Bullet's parts, created in this order and destroyed in reverse.
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btOverlapFilterCallback> pairFilter_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    // In registration order, which is also the order Bullet sees them in: runs repeat exactly.
    std::vector<std::unique_ptr<ColliderEntry>> colliders_;
    std::vector<std::unique_ptr<BodyEntry>> bodies_;
    ContactTracker contacts_;
    std::unique_ptr<WheelSimulation> wheels_;  // run every step before Bullet's
    bool structureDirty_ = false;  // a registration or a body's shape awaits the next refresh
    bool resolveBodies_ = false;   // a body came or went: every collider looks for its body again
    std::uint64_t layersVersion_ = 0;
    // What the last poll saw of the process-wide change counters (see Refresh).
    std::uint64_t colliderSettingsSeen_ = ~std::uint64_t{0};
    std::uint64_t objectLayersSeen_ = ~std::uint64_t{0};
    std::uint64_t materialsSeen_ = ~std::uint64_t{0};
};
