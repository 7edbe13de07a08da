/*
 * Runs the life of scene objects: activation, attaching components, destruction and deep copying.
 * An activation change first recomputes the cached flags of the whole subtree, then sends hooks to
 * the objects whose flag flipped. Destruction clears the anchors at once and leaves the rest to
 * the scene's queue. Copying creates the objects, clones their components, redirects Refs and then
 * wakes the result, sharing a thread-local list with Ref's copy constructor during the cloning
 * step.
 */
#include "platform/core/Object.h"

#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

namespace {
// Non-null only while Instantiate clones components; being thread-local, it ignores Refs copied on
// other threads.
thread_local std::vector<std::shared_ptr<Trackable::Anchor>*>* g_copiedRefs = nullptr;
}  // namespace

namespace ref_detail {
// The slot is written to after cloning ends, so its address must still be valid then. Refs held
// directly in a clone qualify, since only the owning unique_ptr moves.
void RecordCopiedRef(std::shared_ptr<Trackable::Anchor>* slot) {
    if (g_copiedRefs) g_copiedRefs->push_back(slot);
}
bool CopyingTree() { return g_copiedRefs != nullptr; }
}  // namespace ref_detail

Object::Object(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Object::~Object() = default;

void Object::RefreshActiveInHierarchy() {
    ++lifecycleChanges_;
    const Transform* parent = transform_.parent();
    // Reads the parent's cached flag, so a parent must be refreshed before its children, as the
    // recursion below does. An object with activeSelf_ true under an inactive parent gets false.
    activeInHierarchy_ = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    for (Transform* child : transform_.children_) child->gameObject().RefreshActiveInHierarchy();
}

std::vector<Object*> Object::SelfAndDescendants() {
    std::vector<Object*> out{this};
    for (Transform* t : transform_.Descendants()) out.push_back(&t->gameObject());
    return out;
}

Object::ActiveSnapshot Object::SnapshotActive() {
    ActiveSnapshot snapshot;
    for (Object* o : SelfAndDescendants()) snapshot.emplace_back(o, o->activeInHierarchy());
    return snapshot;
}

// Compares with the flag as it is at delivery, so an object that an earlier hook has switched back
// gets nothing. A child that is itself switched off reads false before and after its parent's
// activation and is also skipped.
void Object::DeliverActivationChanges(const ActiveSnapshot& before) {
    for (auto [object, was] : before)
        if (object->activeInHierarchy() != was) object->SendActivation(!was);
}

void Object::SetActive(bool active) {
    if (active == activeSelf_) return;
    // Must come before the refresh, which overwrites the old flags.
    const ActiveSnapshot before = SnapshotActive();
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    DeliverActivationChanges(before);
}

void Object::SendActivation(bool nowActive) {
    ++lifecycleChanges_;
    if (!scene_->live() || destroyed()) return;
    Runtime* runtime = Runtime::current();
    // Index loop: a hook may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->alive()) continue;
        if (nowActive) {
            // Awake does not depend on enabled_. The flag is set before the call so that an
            // activation triggered inside Awake cannot run it twice.
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            // Awake may have destroyed or disabled the component or deactivated the object, so
            // everything is checked again. enableSent_ pairs each OnEnable with one OnDisable.
            if (c->alive() && c->enabled_ && !c->enableSent_ && activeInHierarchy()) {
                c->enableSent_ = true;
                c->OnEnable();
            }
        } else {
            // Applies even to components that never got OnEnable. Pending invokes are left alone
            // here; destruction cancels those too.
            if (runtime) runtime->scheduler().StopAll(*c);
            if (c->enableSent_) {
                c->enableSent_ = false;
                c->OnDisable();
            }
        }
    }
}

void Object::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->object_ = this;
    ++lifecycleChanges_;
    components_.push_back(std::move(component));
    scene_->Register(*c);
    // In an inactive object or a scene that is not live, Awake is left to a later SendActivation.
    if (scene_->live() && activeInHierarchy()) {
        c->awoken_ = true;
        c->Awake();
        if (c->alive() && c->enabled_ && activeInHierarchy()) {
            c->enableSent_ = true;
            c->OnEnable();
        }
    }
}

void Object::MarkDestroyed() {
    Runtime* runtime = Runtime::current();
    for (Object* o : SelfAndDescendants()) {
        // A descendant destroyed earlier has already had its work stopped and its anchors
        // released.
        if (o->destroyed()) continue;
        for (auto& c : o->components_) {
            if (!c->alive()) continue;
            if (runtime) {
                runtime->scheduler().StopAll(*c);
                runtime->scheduler().CancelInvoke(*c);
            }
            c->ReleaseAnchor();
        }
        if (runtime) runtime->tweens().CancelAll(*o);
        o->ReleaseAnchor();
    }
}

void Object::Destroy(Object* object) {
    if (!object || object->destroyed()) return;
    // Marking before queueing makes a second Destroy on the same object return at the check above,
    // so it is not queued twice.
    object->MarkDestroyed();
    object->scene_->QueueDestroy(*object);
}

void Object::Destroy(Component* component) {
    if (!component || !component->alive()) return;
    if (Runtime* runtime = Runtime::current()) {
        runtime->scheduler().StopAll(*component);
        runtime->scheduler().CancelInvoke(*component);
    }
    // The component stays in components_ for now; lookups such as GetComponent skip it because
    // alive() is false.
    component->ReleaseAnchor();
    component->object_->scene_->QueueDestroy(*component);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (!object || object->destroyed()) return;
    Runtime* runtime = Runtime::current();
    if (!runtime) return;
    Object& root = object->transform_.root()->gameObject();
    if (&root != object) Log::Warning("DontDestroyOnLoad only works for root objects; keeping '" + root.name() + "'");
    Scene& persistent = runtime->scenes().persistentScene();
    if (root.scene_ != &persistent) root.scene_->MoveRootTo(root, persistent);
}

Object* Object::Instantiate(const Object& original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent) {
    Object* copy = Instantiate(original, parent);
    if (copy) copy->transform_.SetPositionAndRotation(position, rotation);
    return copy;
}

Object* Object::Instantiate(const Object& original, Transform* parent) {
    if (original.destroyed()) {
        Log::Error("Instantiate: the original has been destroyed");
        return nullptr;
    }
    Runtime* runtime = Runtime::current();
    // A parent decides the scene, even if it is not the one for new objects. With neither parent
    // nor runtime there is no target.
    Scene* target = parent ? parent->gameObject().scene_ : (runtime ? &runtime->scenes().sceneForNewObjects() : nullptr);
    if (!target) {
        Log::Error("Instantiate: no scene to create '" + original.name() + "' in");
        return nullptr;
    }

    std::unordered_map<const Trackable*, Trackable*> copies;
    std::vector<std::shared_ptr<Trackable::Anchor>*> copiedRefs;
    std::vector<std::pair<Object*, std::vector<std::unique_ptr<Component>>>> pending;

    // Copy the objects first (so every copy exists), then their components with Refs recorded.
    struct Node {
        const Object* from;
        Object* into;
    };
    std::vector<Node> nodes;
    Object* root = target->CreateObject(original.name_ + "(Clone)", parent);
    nodes.push_back({&original, root});
    // Breadth-first walk over a list that grows as children are found. The references bind to the
    // objects, not to list elements, so a reallocation in push_back does not invalidate them.
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Object& from = *nodes[i].from;
        Object& into = *nodes[i].into;
        if (i > 0) into.name_ = from.name_;
        into.tag_ = from.tag_;
        into.layer_ = from.layer_;
        into.activeSelf_ = from.activeSelf_;
        into.transform_.localPosition_ = from.transform_.localPosition_;
        into.transform_.localRotation_ = from.transform_.localRotation_;
        into.transform_.localScale_ = from.transform_.localScale_;
        copies[&from] = &into;
        for (Transform* child : from.transform_.children_) {
            if (child->gameObject().destroyed()) continue;
            nodes.push_back({&child->gameObject(), target->CreateObject(child->gameObject().name_, &into.transform_)});
        }
    }
    // activeSelf_ was written directly above, so the cached flags are recomputed once from the
    // root down.
    root->RefreshActiveInHierarchy();
    g_copiedRefs = &copiedRefs;
    for (const Node& node : nodes) {
        std::vector<std::unique_ptr<Component>> components;
        for (const auto& c : node.from->components_) {
            // Components without a cloner_, which AddComponent sets, are left out of the copy.
            if (!c->alive() || !c->cloner_) continue;
            std::unique_ptr<Component> clone = c->cloner_(*c);
            copies[c.get()] = clone.get();
            components.push_back(std::move(clone));
        }
        pending.emplace_back(node.into, std::move(components));
    }
    g_copiedRefs = nullptr;
    // Needs the complete map, since a Ref may point to a component cloned later. A Ref to the
    // original's child now points to the child's copy; a target missing from the map is kept.
    for (auto* slot : copiedRefs) {
        if (!*slot || !(*slot)->target) continue;
        if (auto it = copies.find((*slot)->target); it != copies.end()) *slot = it->second->anchor();
    }

    // Attach without hooks, then wake the whole tree once every component is in place.
    for (auto& [object, components] : pending) {
        for (auto& c : components) {
            c->object_ = object;
            Component* raw = c.get();
            // Bypasses Attach, whose Awake would run before the remaining components are in place.
            object->components_.push_back(std::move(c));
            target->Register(*raw);
        }
    }
    if (target->live())
        for (auto& [object, components] : pending)
            if (object->activeInHierarchy()) object->SendActivation(true);
    return root;
}
