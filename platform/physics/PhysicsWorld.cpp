/*
 * Keeps a Bullet world in line with a scene's colliders, bodies and wheels, steps it and answers
 * ray casts. Registering a component mostly just records it; Refresh later builds the shapes,
 * collision objects and compounds, at the start of a step or before a ray cast when the structure
 * has changed. A step then runs in a fixed order: Refresh, wheels, BeforeStep, Bullet, AfterStep,
 * contacts. Solid colliders on a body become children of its compound, while static colliders and
 * triggers get a collision object of their own. Detach and Rebuild are the two halves of a body
 * change: the first takes it out and marks it dirty, the second puts it back.
 */
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/physics/BodyEntry.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderEntry.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsMaterials.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelSimulation.h"

namespace {
// Bullet lets bodies sleep below these speeds (m/s, rad/s); its defaults would stop a slowly
// rolling vehicle dead.
constexpr btScalar kSleepLinear = 0.1;
constexpr btScalar kSleepAngular = 0.1;
// Longest ray Bullet is asked to trace (units): keeps the hit fraction precise for infinite rays.
constexpr float kLongestRay = 1e5f;

// An object's layer, with one outside 0..31 taken as "Default".
int LayerOf(const Collider& c) {
    const int layer = c.gameObject().layer();
    // The result is used as a shift count, so it has to stay within 0..31: layer 31 is kept, while
    // 32 or -1 becomes 0.
    return layer >= 0 && layer < 32 ? layer : 0;
}

// The union of the collision masks of the given layers. With layers 0 and 3 (bits 1001) it is
// mask(0) | mask(3), so a compound pairs with whatever at least one of its children may touch;
// ChildShapesCollide sorts out the children afterwards.
std::uint32_t LayersCollidingWith(std::uint32_t layers) {
    std::uint32_t mask = 0;
    for (int layer = 0; layer < 32; ++layer)
        if (layers >> layer & 1u) mask |= PhysicsLayers::CollisionMask(layer);
    return mask;
}

// Which collision objects Bullet may test against each other.
bool ShouldPair(const PhysicsProxy& a, const PhysicsProxy& b) {
    if (a.rigidbody == b.rigidbody) return false;  // two static colliders, or parts of one body
    if (!a.trigger && !b.trigger && !a.dynamic && !b.dynamic) return false;  // nothing to push
    // A test on whole objects only: it passes if one layer of `a` may touch one layer of `b`.
    return (LayersCollidingWith(a.layers) & b.layers) != 0;
}

// Bullet asks this when the bounds of two objects begin to overlap and keeps the pair once it is
// accepted. A later change of layers or of the trigger flag therefore only takes effect when the
// object is removed and added again, which is why RefreshCollider replaces colliders for such
// changes.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysicsProxy* a = PhysicsProxy::Of(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const PhysicsProxy* b = PhysicsProxy::Of(static_cast<const btCollisionObject*>(p1->m_clientObject));
        // An object without a proxy falls back to Bullet's usual group and mask test.
        if (!a || !b)
            return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
                   (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
        return ShouldPair(*a, *b);
    }
};

// The children of a compound may sit on different layers: Bullet asks before testing each child.
bool ChildShapesCollide(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* ea = static_cast<const ColliderEntry*>(a->getUserPointer());
    const auto* eb = static_cast<const ColliderEntry*>(b->getUserPointer());
    // The entries come from the user pointer that Place sets on a shape. A shape without one, such
    // as the compound itself, is let through, because its layer is not known at this level.
    return !ea || !eb || PhysicsLayers::Collide(ea->layer, eb->layer);
}

// Finds the collider behind one side of a contact by climbing from the innermost wrapper to the
// first shape that carries an entry. If none does, the object's first collider stands in, or null
// if it has none.
const ColliderEntry* EntryOf(const btCollisionObjectWrapper* wrapper) {
    // A mesh triangle or a compound child is wrapped inside its collider's shape.
    for (const btCollisionObjectWrapper* w = wrapper; w; w = w->m_parent)
        if (const void* entry = w->getCollisionShape()->getUserPointer())
            return static_cast<const ColliderEntry*>(entry);
    const PhysicsProxy* proxy = PhysicsProxy::Of(wrapper->getCollisionObject());
    return proxy ? proxy->ColliderAt(0, 0) : nullptr;
}

// Every new contact point takes the average of the two colliders' materials.
bool MixMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int,
                  const btCollisionObjectWrapper* w1, int, int) {
    const ColliderEntry* a = EntryOf(w0);
    const ColliderEntry* b = EntryOf(w1);
    if (a && b) {
        // Replaces the values Bullet combined by its own rule: frictions 0.6 and 1.0 give 0.8.
        // Bullet only makes this callback if one of the two objects has
        // CF_CUSTOM_MATERIAL_CALLBACK, so Place and Rebuild both set that flag.
        point.m_combinedFriction = (a->friction + b->friction) / 2;
        point.m_combinedRestitution = (a->bounciness + b->bounciness) / 2;
    }
    return true;
}

// Gathers ray hits that pass the mask, trigger and body filters.
class RayCollector : public btCollisionWorld::RayResultCallback {
public:
    // One accepted hit; `fraction` runs from 0 at the start of the ray to 1 at its end, and
    // `normal` is in world space.
    struct Hit {
        btScalar fraction;
        btVector3 normal;
        Collider* collider;
        Rigidbody* rigidbody;
    };

    RayCollector(std::uint32_t layerMask, bool includeTriggers, const Rigidbody* ignore, bool all)
        : layerMask_(layerMask), includeTriggers_(includeTriggers), ignore_(ignore), all_(all) {
        // Selects Bullet's GJK cast against convex shapes in place of its faster, approximate
        // default.
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    // The coarse test on a whole object, before its shapes are looked at. Layers are left to
    // Accepts, since the children of one compound can differ in layer and may have changed since
    // the last step.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsProxy* p = PhysicsProxy::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return p && (includeTriggers_ || !p->trigger) && !(ignore_ && p->rigidbody == ignore_);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const PhysicsProxy* proxy = PhysicsProxy::Of(result.m_collisionObject);
        const btCollisionWorld::LocalShapeInfo* info = result.m_localShapeInfo;
        const ColliderEntry* entry =
            proxy ? proxy->ColliderAt(info ? info->m_shapePart : -1, info ? info->m_triangleIndex : -1) : nullptr;
        // Returning the old limit makes Bullet carry on as if nothing was hit, so a collider that
        // is filtered out does not hide the ones behind it.
        if (!entry || !Accepts(*entry->collider)) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        hits.push_back({result.m_hitFraction, normal.normalized(), entry->collider, proxy->rigidbody});
        m_collisionObject = result.m_collisionObject;
        // For a nearest-hit query the ray is cut short here, and Bullet then skips what lies
        // farther away. With `all_` the limit stays at the full length, so that hits behind this
        // one are reported too.
        if (!all_) m_closestHitFraction = result.m_hitFraction;
        return m_closestHitFraction;
    }

    std::vector<Hit> hits;

private:
    // The collider's current layer counts, even before the next step refreshes the world.
    bool Accepts(const Collider& c) const {
        // A collider disabled or switched to a trigger since the last step is judged by its
        // present state, although Bullet still holds the old one.
        return c.isActiveAndEnabled() && (layerMask_ >> LayerOf(c) & 1u) != 0 && (includeTriggers_ || !c.isTrigger());
    }

    std::uint32_t layerMask_;
    bool includeTriggers_;
    const Rigidbody* ignore_;
    bool all_;
};

// The parents of `t`, nearest first and without `t` itself; PoseStamp and Walk compare against
// this same order.
std::vector<const Transform*> Ancestry(const Transform& t) {
    std::vector<const Transform*> out;
    for (const Transform* p = t.parent(); p; p = p->parent()) out.push_back(p);
    return out;
}

// An object's world pose and scale from its local values, found in one walk up the hierarchy
// (static colliders are checked every step), and whether its parents are still `ancestry`.
struct WorldPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    bool sameAncestry = true;
};

// The change counts of `t` and its parents, summed; `sameAncestry` tells whether the parents are
// still those in `ancestry`.
std::uint64_t PoseStamp(const Transform& t, const std::vector<const Transform*>& ancestry, bool& sameAncestry) {
    // A sum is enough to notice a change as long as the counts only go up: counts 4, 2 and 7 give
    // 13, and one write to a parent gives 14. After a change of parent two sums could agree by
    // chance, hence the separate check of the ancestry.
    std::uint64_t stamp = t.changeCount();
    sameAncestry = true;
    size_t i = 0;
    for (const Transform* p = t.parent(); p; p = p->parent(), ++i) {
        if (i >= ancestry.size() || ancestry[i] != p) sameAncestry = false;
        stamp += p->changeCount();
    }
    // Catches a chain that has become shorter: the loop only compares parents that still exist.
    if (i != ancestry.size()) sameAncestry = false;
    return stamp;
}

// Called once the entry matches its collider and pose as they are now.
void RememberRoot(ColliderEntry& e, const Transform& t) {
    e.root = t.root();
    // Refresh compares this count to pass over a resting static collider with one look at its
    // root, without walking up its parents.
    e.rootStamp = e.root->subtreeChangeCount();
}

WorldPose Walk(const Transform& t, const std::vector<const Transform*>& ancestry) {
    WorldPose w{t.localPosition(), t.localRotation(), t.localScale()};
    size_t i = 0;
    for (const Transform* p = t.parent(); p; p = p->parent(), ++i) {
        if (i >= ancestry.size() || ancestry[i] != p) w.sameAncestry = false;
        // Each parent scales first, then rotates, then offsets. A point at (1,0,0) under an
        // unrotated parent at (5,0,0) with scale 2 ends up at 2 + 5 = 7 on x.
        w.position = p->localRotation() * Vector3::Scale(p->localScale(), w.position) + p->localPosition();
        w.rotation = p->localRotation() * w.rotation;
        w.scale = Vector3::Scale(p->localScale(), w.scale);
    }
    if (i != ancestry.size()) w.sameAncestry = false;
    return w;
}

// Pose of `t` in the unscaled frame of its ancestor `body`, from local values only, so that an
// unchanged hierarchy gives the very same numbers every step.
std::pair<Vector3, Quaternion> PoseIn(const Transform& t, const Transform& body) {
    // The walk stops below `body`, so the body's own position and rotation never enter and driving
    // it around leaves the result as it was. RefreshCollider relies on this when it compares poses
    // exactly.
    Vector3 position;
    Quaternion rotation;
    for (const Transform* n = &t; n && n != &body; n = n->parent()) {
        position = n->localRotation() * Vector3::Scale(n->localScale(), position) + n->localPosition();
        rotation = n->localRotation() * rotation;
    }
    // A compound has no scale of its own, so the body's scale goes into the offset: a child at
    // local (1,0,0) in a body of scale 2 sits at (2,0,0).
    return {Vector3::Scale(body.lossyScale(), position), rotation.normalized()};
}

btTransform PoseOf(const Transform& t) { return ToBullet(t.position(), t.rotation()); }

// The factors Bullet multiplies motion by on each axis: 0 for a frozen axis, 1 for a free one.
btVector3 FreeAxes(RigidbodyConstraints constraints, RigidbodyConstraints x, RigidbodyConstraints y,
                   RigidbodyConstraints z) {
    return {HasConstraints(constraints, x) ? btScalar(0) : btScalar(1),
            HasConstraints(constraints, y) ? btScalar(0) : btScalar(1),
            HasConstraints(constraints, z) ? btScalar(0) : btScalar(1)};
}
}  // namespace

// Bullet keeps plain pointers to the dispatcher, broadphase, solver, configuration and pair filter
// it is given, so these members have to outlive `world_`.
PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      pairFilter_(std::make_unique<PairFilter>()),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())),
      wheels_(std::make_unique<WheelSimulation>()),
      layersVersion_(PhysicsLayers::version()) {
    // These three callbacks are globals of Bullet, shared by its worlds. Each PhysicsWorld
    // installs the same functions, and they find their data through user pointers, not through a
    // particular world.
    gCompoundChildShapePairCallback = ChildShapesCollide;
    gCompoundCompoundChildShapePairCallback = ChildShapesCollide;
    gContactAddedCallback = MixMaterials;
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
    world_->setGravity(ToBullet(gravity_));
    // Static colliders are moved by hand (with their bounds); only moving bodies need updates.
    world_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    contacts_.Clear();
    // Whatever is still registered lives on in another scene (moved there without a step since):
    // it joins that scene's world.
    std::vector<Collider*> colliders;
    // The lists are copied first because Remove erases from the containers that are being walked.
    for (const auto& e : colliders_) colliders.push_back(e->collider);
    std::vector<Rigidbody*> bodies;
    for (const auto& b : bodies_) bodies.push_back(b->rigidbody);
    const std::vector<WheelCollider*> wheels = wheels_->wheels();
    for (Collider* c : colliders) Remove(*c);
    for (Rigidbody* b : bodies) Remove(*b);
    for (WheelCollider* w : wheels) Remove(*w);
    // Runs only after the removals above: Add returns at once for a component whose `world_` is
    // still set. Components that are disabled, or whose scene is not live, stay unregistered.
    auto rejoin = [this](auto* component) {
        Scene* home = component->gameObject().scene();
        if (home != &scene_ && home->live() && component->isActiveAndEnabled()) Of(*home).Add(*component);
    };
    for (Collider* c : colliders) rejoin(c);
    for (Rigidbody* b : bodies) rejoin(b);
    for (WheelCollider* w : wheels) rejoin(w);
}

// The scene's physics world, created and handed to the scene as a system on first use.
PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
    if (auto* world = scene.GetSystem<PhysicsWorld>()) return *world;
    return static_cast<PhysicsWorld&>(*scene.AddSystem(std::make_unique<PhysicsWorld>(scene)));
}

// The nearest registered body on the object itself or above it. A body without a world is passed
// over, so a collider under such a body can still belong to one higher up.
Rigidbody* PhysicsWorld::FindBody(const Transform& transform) {
    for (const Transform* t = &transform; t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->world_) return body;
    return nullptr;
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    // Kept next to Bullet's copy because Rebuild sets gravity on each body itself.
    gravity_ = gravity;
    world_->setGravity(ToBullet(gravity));
}

// --- registration ---

void PhysicsWorld::Add(Collider& collider) {
    if (collider.world_) return;
    // Entries are allocated one by one because Bullet's user pointers aim at them (see Place), and
    // their addresses must not change when the vector grows.
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &collider;
    collider.world_ = this;
    colliders_.push_back(std::move(entry));
    // No shape is built yet. The next Refresh does that, so settings changed in the meantime are
    // included.
    structureDirty_ = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider.world_ != this) return;
    auto it =
        std::find_if(colliders_.begin(), colliders_.end(), [&](const auto& e) { return e->collider == &collider; });
    // Must come before the erase: Bullet and the body's compound may still point into this entry.
    // The search cannot fail, as `world_` is this world only while the entry is in the list.
    Unplace(**it);
    collider.world_ = nullptr;
    colliders_.erase(it);
}

void PhysicsWorld::Add(Rigidbody& rigidbody) {
    if (rigidbody.world_) return;
    auto entry = std::make_unique<BodyEntry>();
    entry->rigidbody = &rigidbody;
    entry->proxy.rigidbody = &rigidbody;
    // The mass, inertia and empty shape here are provisional; Rebuild sets the real ones. There is
    // no motion state, so poses are exchanged directly with the body in BeforeStep and AfterStep.
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass_, nullptr, &entry->empty,
                                                  btVector3(1, 1, 1) * rigidbody.mass_);
    entry->body = std::make_unique<btRigidBody>(info);
    entry->body->setUserPointer(&entry->proxy);
    entry->body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    entry->body->setLinearVelocity(ToBullet(rigidbody.velocity_));
    entry->body->setAngularVelocity(ToBullet(rigidbody.angularVelocity_));
    entry->settingsVersion = rigidbody.settingsVersion_;
    rigidbody.entry_ = entry.get();
    rigidbody.world_ = this;
    bodies_.push_back(std::move(entry));
    // `resolveBodies_` makes every collider look for its body again, since those at or below this
    // object may now belong to it.
    structureDirty_ = resolveBodies_ = true;
}

void PhysicsWorld::Remove(Rigidbody& rigidbody) {
    if (rigidbody.world_ != this) return;
    auto it = std::find_if(bodies_.begin(), bodies_.end(), [&](const auto& b) { return b->rigidbody == &rigidbody; });
    // The order matters: the body leaves Bullet first, then its colliders let go of it while
    // `entry_` can still be read, and the entry is freed last. A collider left with `placedBody`
    // set would point to a body that is no longer registered here.
    Detach(**it);
    // Its colliders find their new body (or become static) at the next refresh.
    for (auto& e : colliders_)
        if (e->placed && e->placedBody == &rigidbody) Unplace(*e);
    rigidbody.entry_ = nullptr;
    rigidbody.world_ = nullptr;
    // Speeds, forces and move targets do not carry over: a body that is added again starts at rest
    // unless it is given new ones.
    rigidbody.velocity_ = rigidbody.angularVelocity_ = Vector3::zero();
    rigidbody.pending_ = {};
    rigidbody.movePosition_.reset();
    rigidbody.moveRotation_.reset();
    bodies_.erase(it);
    structureDirty_ = resolveBodies_ = true;
}

void PhysicsWorld::Add(WheelCollider& wheel) {
    if (wheel.world_) return;
    wheel.world_ = this;
    wheels_->Add(wheel);
}

void PhysicsWorld::Remove(WheelCollider& wheel) {
    if (wheel.world_ != this) return;
    wheels_->Remove(wheel);
    wheel.world_ = nullptr;
}

// --- keeping Bullet in line with the components ---

void PhysicsWorld::Refresh(bool poll) {
    const bool layersChanged = PhysicsLayers::version() != layersVersion_;
    if (!poll && !structureDirty_ && !layersChanged) return;
    layersVersion_ = PhysicsLayers::version();
    if (poll)
        for (auto& b : bodies_)
            if (b->settingsVersion != b->rigidbody->settingsVersion_) Detach(*b);
    // A static collider whose hierarchy has not moved needs no look while no collider setting,
    // object layer or material has changed anywhere: the track's hundreds of pieces cost nothing.
    const bool anySettingChanged = layersChanged || structureDirty_ || resolveBodies_ ||
                                   Collider::settingsChanges_ != colliderSettingsSeen_ ||
                                   Object::layerChangeCount() != objectLayersSeen_ ||
                                   PhysicsMaterials::version() != materialsSeen_;
    // Only a step may mark these changes as seen. A ray cast does not act on them, and if it moved
    // the counters on, the next step would skip colliders that still need an update.
    if (poll) {
        colliderSettingsSeen_ = Collider::settingsChanges_;
        objectLayersSeen_ = Object::layerChangeCount();
        materialsSeen_ = PhysicsMaterials::version();
    }
    for (auto& e : colliders_) {
        const bool resting = e->placed && !e->placedBody && e->root && e->root->subtreeChangeCount() == e->rootStamp;
        if (poll && resting && !anySettingChanged) continue;
        RefreshCollider(*e, poll, layersChanged);
    }
    resolveBodies_ = false;
    // Rebuilding waits until the colliders are done, so a body with five changed colliders is
    // rebuilt once and not five times.
    for (auto& b : bodies_)
        if (b->dirty) Rebuild(*b);
    // Cleared last, because Place, Unplace and Detach set it again during the work above.
    structureDirty_ = false;
}

// Checks one collider against its entry and does the least that is needed: nothing, a new
// material, a move, a rebuild of its body, or a complete replacement.
void PhysicsWorld::RefreshCollider(ColliderEntry& e, bool poll, bool layersChanged) {
    Collider& c = *e.collider;
    const Transform& t = c.transform();
    // Most colliders (the track's) never move: their pose is only recomputed when a Transform on
    // their chain has been written.
    bool sameAncestry = false;
    const std::uint64_t stamp = PoseStamp(t, e.ancestry, sameAncestry);
    const bool poseUnchanged = e.placed && sameAncestry && stamp == e.poseStamp;
    WorldPose world;
    if (!poseUnchanged) world = Walk(t, e.ancestry);
    Rigidbody* body = e.placedBody;
    // The search for a body checks the components of each parent, so it only runs when the answer
    // may have changed. When Walk was skipped, `world.sameAncestry` keeps its default of true,
    // which fits, as an unchanged pose implies the same parents.
    if (!e.placed || resolveBodies_ || (poll && !world.sameAncestry)) {
        body = FindBody(t);
        if (body && body->world_ != this) body = nullptr;  // on its way to another scene's world
        e.ancestry = Ancestry(t);
    }
    // The same rule as in Place. If the two differed, the collider would count as changed and be
    // replaced at every look.
    const bool convex = c.isTrigger_ || (body && !body->isKinematic_);
    // Changed layer rules replace every collider, because Bullet does not ask the pair filter
    // again about pairs it already holds. Scale is only compared after a change of pose, as
    // `world` has not been filled in otherwise.
    bool replace = !e.placed || body != e.placedBody || c.isTrigger_ != e.trigger || convex != e.convex ||
                   c.shapeVersion_ != e.shapeVersion || layersChanged;
    if (poll) replace = replace || LayerOf(c) != e.layer || (!poseUnchanged && !(world.scale == e.scale));
    if (replace) {
        // Walk was skipped above to save time, but placing the collider needs the actual pose.
        if (poseUnchanged) world = Walk(t, e.ancestry);
        Unplace(e);
        Place(e, body, world.position, world.rotation, world.scale);
        e.poseStamp = stamp;
        RememberRoot(e, t);
        return;
    }
    if (!poll) return;
    RememberRoot(e, t);
    if (c.materialVersion_ != e.materialVersion || PhysicsMaterials::version() != e.materialsRegistryVersion)
        ReadMaterial(e);
    if (poseUnchanged) return;
    e.poseStamp = stamp;
    if (e.object && !e.placedBody) MoveStatic(e, world.position, world.rotation);
    if (e.isMember() && e.shape) {
        // The stamp also changes when the whole body moves. Only a different pose within the body
        // calls for a new compound, so a driving car keeps its own while a part shifted on it
        // causes a Detach, followed by Rebuild later in the same Refresh.
        const auto [position, rotation] = PoseIn(t, body->transform());
        if (!(position == e.positionInBody) || !(rotation == e.rotationInBody)) Detach(*body->entry_);
    }
}

void PhysicsWorld::Place(ColliderEntry& e, Rigidbody* body, const Vector3& position, const Quaternion& rotation,
                         const Vector3& scale) {
    Collider& c = *e.collider;
    // Set even if no shape comes out below, so the collider is not built again at every step; a
    // new shape version, scale, layer or body triggers the next try.
    e.placed = true;
    e.placedBody = body;
    e.trigger = c.isTrigger_;
    e.convex = e.trigger || (body && !body->isKinematic_);
    e.layer = LayerOf(c);
    e.scale = scale;
    e.shapeVersion = c.shapeVersion_;
    ReadMaterial(e);
    e.shape = c.BuildShape(e.scale, e.convex);
    if (!e.shape) return;  // collides with nothing until its data change
    // ChildShapesCollide and EntryOf get from a shape to its collider through this pointer.
    e.shape->shape->setUserPointer(&e);
    if (e.isMember()) {
        Detach(*body->entry_);  // the body's compound is rebuilt with it
        return;
    }
    // `dynamic` stays false even for a trigger on a moving body: ShouldPair lets triggers through
    // by their own flag, and the body keeps the trigger from pairing with its own parts.
    e.proxy = PhysicsProxy{body, e.trigger, false, 1u << e.layer, {&e}};
    e.object = std::make_unique<btCollisionObject>();
    e.object->setCollisionShape(e.shape->shape.get());
    e.object->setUserPointer(&e.proxy);
    int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    e.object->setCollisionFlags(flags);
    // A trigger on a body is placed by FollowBodies once the body is built.
    e.object->setWorldTransform(ToBullet(position, rotation) * e.shape->offset);
    e.position = position;
    e.rotation = rotation;
    // Static colliders only matter while something active touches them; a trigger that moves
    // with a body must always be tested.
    e.object->forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    world_->addCollisionObject(e.object.get());
}

void PhysicsWorld::Unplace(ColliderEntry& e) {
    if (e.object) {
        // The object leaves the world before it is freed, and both go before the shape they use.
        world_->removeCollisionObject(e.object.get());
        e.object.reset();
        e.proxy = PhysicsProxy{};
    }
    // A body's compound points at the shape: take the body out before the shape goes.
    if (e.placed && e.isMember() && e.placedBody->entry_) Detach(*e.placedBody->entry_);
    e.shape.reset();
    e.placed = false;
    e.placedBody = nullptr;
    structureDirty_ = true;
}

void PhysicsWorld::ReadMaterial(ColliderEntry& e) {
    const Collider& c = *e.collider;
    // The warning is tied to a new name on the collider, so an unknown name is not reported again
    // each time the registry changes or the collider is placed anew.
    const bool newName = c.materialVersion_ != e.materialVersion;
    if (newName && !c.material_.empty() && !PhysicsMaterials::Contains(c.material_))
        Log::Warning("Collider on '" + c.name() + "': no physics material named '" + c.material_ +
                     "'; using the default");
    const PhysicsMaterial material = PhysicsMaterials::Get(c.material_);
    e.friction = material.dynamicFriction;
    e.bounciness = material.bounciness;
    e.materialVersion = c.materialVersion_;
    e.materialsRegistryVersion = PhysicsMaterials::version();
}

// Takes a body out of the world until the next Rebuild; calling it twice does no harm. The
// btRigidBody itself is kept, so a moving body does not lose its velocity when a collider on it
// changes.
void PhysicsWorld::Detach(BodyEntry& b) {
    if (b.inWorld) world_->removeRigidBody(b.body.get());
    b.inWorld = false;
    // The compound is about to be freed, so the body must not point to it any longer.
    b.body->setCollisionShape(&b.empty);
    b.compound.reset();
    b.proxy.colliders.clear();
    b.dirty = true;
    structureDirty_ = true;
}

// Puts a detached body back: collects its colliders, works out mass frame and inertia, sets flags
// and limits, and adds it to the world. It expects a body that is out of the world, as Detach
// leaves it.
void PhysicsWorld::Rebuild(BodyEntry& b) {
    Rigidbody& rb = *b.rigidbody;
    const Transform& t = rb.transform();
    btRigidBody& body = *b.body;

    std::vector<ColliderEntry*> members;
    std::vector<btTransform> poses;  // in the object's unscaled frame
    std::uint32_t layers = 0;
    for (auto& e : colliders_) {
        if (!e->placed || !e->isMember() || e->placedBody != &rb || !e->shape) continue;
        const auto [position, rotation] = PoseIn(e->collider->transform(), t);
        e->positionInBody = position;
        e->rotationInBody = rotation;
        members.push_back(e.get());
        poses.push_back(ToBullet(position, rotation) * e->shape->offset);
        layers |= 1u << e->layer;
    }

    b.kinematic = rb.isKinematic_;
    // The mass frame is the pose of the centre of mass within the object. It stays at the object's
    // origin for a kinematic body or one without colliders, unless `centerOfMass_` is set.
    b.massFrame.setIdentity();
    b.unitInertia = btVector3(1, 1, 1);
    btCollisionShape* shape = &b.empty;
    if (!members.empty()) {
        b.compound = std::make_unique<btCompoundShape>();
        for (size_t i = 0; i < members.size(); ++i) b.compound->addChildShape(poses[i], members[i]->shape->shape.get());
        if (!b.kinematic) {
            // The mass is shared by volume; Bullet finds the centre and the principal axes.
            float volume = 0;
            for (const ColliderEntry* m : members) volume += m->shape->volume;
            std::vector<btScalar> masses;
            for (const ColliderEntry* m : members)
                masses.push_back(volume > 0 ? m->shape->volume / volume
                                            : btScalar(1) / static_cast<btScalar>(members.size()));
            b.compound->calculatePrincipalAxisTransform(masses.data(), b.massFrame, b.unitInertia);
        }
        shape = b.compound.get();
    }
    // Only the centre is replaced; the direction of the axes and the inertia stay as calculated.
    if (rb.centerOfMass_) b.massFrame.setOrigin(ToBullet(*rb.centerOfMass_));
    if (b.compound) {
        // Bullet takes a body's origin as its centre of mass, so the children are shifted the
        // other way. With the centre at y = 1 and no rotation, a child at y = 3 moves to y = 2.
        // The bounds are recalculated once at the end, not for each child.
        const btTransform toBody = b.massFrame.inverse();
        for (size_t i = 0; i < members.size(); ++i)
            b.compound->updateChildTransform(static_cast<int>(i), toBody * poses[i], false);
        b.compound->recalculateLocalAabb();
    }
    b.proxy.trigger = false;
    b.proxy.dynamic = !b.kinematic;
    b.proxy.layers = layers;
    // Same order as the compound's children: ColliderAt uses Bullet's child index directly on this
    // list.
    b.proxy.colliders = std::move(members);

    body.setCollisionShape(shape);
    int flags = body.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (b.kinematic) {
        // Zero mass makes Bullet add its static flag. Writing back the flags read before this call
        // drops that addition and leaves the kinematic one.
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(rb.mass_, b.unitInertia * rb.mass_);
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    const RigidbodyConstraints frozen = rb.constraints_;
    body.setLinearFactor(FreeAxes(frozen, RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                                  RigidbodyConstraints::FreezePositionZ));
    body.setAngularFactor(FreeAxes(frozen, RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                                   RigidbodyConstraints::FreezeRotationZ));
    body.setFlags(rb.useGravity_ ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                 : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Bullet holds the pose of the centre of mass, the Transform that of the object: multiplying
    // by the mass frame goes one way, by its inverse the other (AfterStep).
    body.setCenterOfMassTransform(PoseOf(t) * b.massFrame);
    b.knownPosition = t.position();
    b.knownRotation = t.rotation();
    world_->addRigidBody(&body);
    // Comes after addRigidBody, which gives the world's gravity to bodies that use it but leaves
    // the others alone. Those could still carry gravity from before the setting was turned off, so
    // it is zeroed here.
    body.setGravity(rb.useGravity_ ? ToBullet(gravity_) : btVector3(0, 0, 0));
    b.settingsVersion = rb.settingsVersion_;
    b.inWorld = true;
    b.dirty = false;
}

void PhysicsWorld::MoveStatic(ColliderEntry& e, const Vector3& position, const Quaternion& rotation) {
    if (position == e.position && rotation == e.rotation) return;
    e.position = position;
    e.rotation = rotation;
    e.object->setWorldTransform(ToBullet(position, rotation) * e.shape->offset);
    // Static objects are asleep, and with forced updates off Bullet does not refresh their bounds
    // by itself; without this call, pairs and rays would still use the old place.
    world_->updateSingleAabb(e.object.get());
}

// Triggers riding on a body are placed from the body's Bullet pose, so that they are where the
// body is in the step itself (a kinematic move included), not where its Transform was.
void PhysicsWorld::FollowBodies() {
    for (auto& e : colliders_) {
        if (!e->object || !e->placedBody) continue;
        const BodyEntry& b = *e->placedBody->entry_;
        const auto [position, rotation] = PoseIn(e->collider->transform(), b.rigidbody->transform());
        // Read from the left: the body's centre of mass, back to the object's origin, out to the
        // trigger's own pose, then the offset of its shape.
        const btTransform pose =
            b.body->getWorldTransform() * b.massFrame.inverse() * ToBullet(position, rotation) * e->shape->offset;
        if (pose == e->object->getWorldTransform()) continue;
        e->object->setWorldTransform(pose);
        world_->updateSingleAabb(e->object.get());
    }
}

// --- the step ---

void PhysicsWorld::FixedStep(float step) {
    Refresh(true);
    // The wheels push before the forces are handed to Bullet.
    wheels_->Step(*this, step);
    for (auto& b : bodies_)
        if (b->inWorld) BeforeStep(*b, step);
    FollowBodies();

    // With 0 substeps Bullet advances by exactly `step` in one go, rather than collecting time for
    // steps of its own fixed length.
    world_->stepSimulation(step, 0);

    for (auto& b : bodies_)
        if (b->inWorld) AfterStep(*b);
    FollowBodies();  // queries until the next step see them where their bodies went
    // The step moved the bodies after their bounds were last computed; ray casts choose their
    // candidates by these bounds.
    world_->updateAabbs();
    contacts_.Update(*dispatcher_);
}

// Hands over what the game asked for since the last step: a move target first, otherwise a
// Transform written from outside, then velocities and forces.
void PhysicsWorld::BeforeStep(BodyEntry& b, float step) {
    Rigidbody& rb = *b.rigidbody;
    const Transform& t = rb.transform();
    btRigidBody& body = *b.body;
    b.movedByTarget = false;
    if (rb.movePosition_ || rb.moveRotation_) {
        // A target for position alone keeps the current rotation, and the other way round.
        const btTransform target =
            ToBullet(rb.movePosition_.value_or(t.position()), rb.moveRotation_.value_or(t.rotation())) * b.massFrame;
        rb.movePosition_.reset();
        rb.moveRotation_.reset();
        if (b.kinematic) {
            // Only the end pose: Bullet gives the body the speed that gets it there in this step.
            body.setWorldTransform(target);
            // Tells AfterStep to write the reached pose to the Transform, which for other
            // kinematic bodies is the source of the pose and is left alone.
            b.movedByTarget = true;
        } else {
            body.setCenterOfMassTransform(target);
            body.activate(true);
        }
    } else if (!(t.position() == b.knownPosition) || !(t.rotation() == b.knownRotation)) {
        // Written to the Transform by someone else: a teleport.
        body.setCenterOfMassTransform(PoseOf(t) * b.massFrame);
        b.knownPosition = t.position();
        b.knownRotation = t.rotation();
        if (!b.kinematic) body.activate(true);
    }
    Rigidbody::Pending& f = rb.pending_;
    if (b.kinematic) {
        // Forces do not act on a kinematic body; they are dropped so that they do not pile up and
        // hit at once if it becomes dynamic.
        f = {};
        return;
    }
    // Frozen axes stay frozen whatever the game set the velocities to.
    btVector3 v = body.getLinearVelocity() * body.getLinearFactor();
    btVector3 w = body.getAngularVelocity() * body.getAngularFactor();
    if (f.any) {
        body.activate(true);
        // A velocity change counts in full, an acceleration only for the length of the step: 10
        // over 0.02 s adds 0.2. Forces and torques go to Bullet, which applies them within the
        // step, after the drag and the spin limit below.
        v += (ToBullet(f.velocityChange) + ToBullet(f.acceleration) * step) * body.getLinearFactor();
        w += (ToBullet(f.angularVelocityChange) + ToBullet(f.angularAcceleration) * step +
              body.getInvInertiaTensorWorld() * ToBullet(f.angularImpulse)) *
             body.getAngularFactor();
        body.applyCentralForce(ToBullet(f.force));
        body.applyTorque(ToBullet(f.torque));
        f = {};
    }
    if (body.isActive()) {
        // The clamp keeps strong drag from reversing the motion: drag 0.5 at a step of 0.02 leaves
        // 0.99 of the speed, while drag 100 would give -1 and stops the body instead.
        v *= std::clamp(btScalar(1) - rb.drag_ * step, btScalar(0), btScalar(1));
        w *= std::clamp(btScalar(1) - rb.angularDrag_ * step, btScalar(0), btScalar(1));
        // Shortens the spin but keeps its axis: at 14 rad/s with a limit of 7 it is halved.
        if (const btScalar spin = w.length(); spin > rb.maxAngularVelocity_) w *= rb.maxAngularVelocity_ / spin;
        body.setLinearVelocity(v);
        body.setAngularVelocity(w);
    }
    b.velocityBeforeStep = FromBullet(v);
}

void PhysicsWorld::AfterStep(BodyEntry& b) {
    btRigidBody& body = *b.body;
    if (b.kinematic) {
        b.velocityBeforeStep = FromBullet(body.getLinearVelocity());  // Bullet's speed for the move just made
        if (!b.movedByTarget) return;
    }
    Transform& t = b.rigidbody->transform();
    const btTransform pose = body.getWorldTransform() * b.massFrame.inverse();
    t.SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
    // Read back from the Transform instead of taken from `pose`: its getters may return slightly
    // rounded values, and BeforeStep would take the difference for a teleport.
    b.knownPosition = t.position();
    b.knownRotation = t.rotation();
}

// --- queries ---

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t layerMask,
                           RaycastHit& hit, bool includeTriggers, const Rigidbody* ignore) {
    std::vector<RaycastHit> hits = Cast(origin, direction, maxDistance, layerMask, includeTriggers, ignore, false);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 std::uint32_t layerMask, bool includeTriggers,
                                                 const Rigidbody* ignore) {
    return Cast(origin, direction, maxDistance, layerMask, includeTriggers, ignore, true);
}

// Shared by Raycast and RaycastAll; returns the hits nearest first, at most one unless `all` is
// set.
std::vector<RaycastHit> PhysicsWorld::Cast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           std::uint32_t layerMask, bool includeTriggers, const Rigidbody* ignore,
                                           bool all) {
    const float length = direction.magnitude();
    // Written as negations so that NaN is turned away as well as a zero direction or a distance of
    // zero or less.
    if (!(length > 1e-6f) || !(maxDistance > 0)) return {};
    Refresh(false);
    const float reach = std::min(maxDistance, kLongestRay);
    const btVector3 from = ToBullet(origin);
    // The direction need not be of unit length: (0,0,2) with a reach of 10 is scaled by 10 / 2 =
    // 5, so the ray ends 10 units away.
    const btVector3 to = ToBullet(origin + direction * (reach / length));
    RayCollector collector(layerMask, includeTriggers, ignore, all);
    world_->rayTest(from, to, collector);

    auto& found = collector.hits;
    // Bullet reports hits in no useful order. Even a nearest-hit cast can have collected several,
    // each found before a closer one, so it too is sorted and then cut to the first.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    if (!all && found.size() > 1) found.resize(1);
    std::vector<RaycastHit> out;
    for (const auto& h : found)
        out.push_back({FromBullet(from.lerp(to, h.fraction)), FromBullet(h.normal),
                       static_cast<float>(h.fraction) * reach, h.collider, h.rigidbody});
    return out;
}
