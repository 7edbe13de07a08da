#include "platform/core/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

Scene::Scene(std::string name, int buildIndex, bool live) : name_(std::move(name)), buildIndex_(buildIndex), live_(live) {}

Scene::~Scene() { DestroyAll(); }

Object* Scene::CreateObject(std::string name, Transform* parent) {
    if (parent && parent->gameObject().scene() != this) {
        Log::Error("CreateObject: the parent of '" + name + "' belongs to another scene");
        parent = nullptr;
    }
    auto object = std::make_unique<Object>(*this, std::move(name));
    Object* raw = object.get();
    objects_.push_back(std::move(object));
    if (parent) {
        raw->transform().parent_ = parent;
        parent->children_.push_back(&raw->transform());
        raw->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
        raw->transform().Touched();
    }
    return raw;
}

std::vector<Object*> Scene::roots() const {
    std::vector<Object*> out;
    for (const auto& o : objects_)
        if (!o->transform().parent() && !o->destroyed()) out.push_back(o.get());
    return out;
}

std::vector<Object*> Scene::AllObjects() const {
    std::vector<Object*> out;
    for (Object* root : roots())
        for (Object* o : root->SelfAndDescendants())
            if (!o->destroyed()) out.push_back(o);
    return out;
}

Object* Scene::Find(std::string_view name) const {
    for (Object* o : AllObjects())
        if (o->name() == name && o->activeInHierarchy()) return o;
    return nullptr;
}

Object* Scene::FindWithTag(std::string_view tag) const {
    for (Object* o : AllObjects())
        if (o->CompareTag(tag) && o->activeInHierarchy()) return o;
    return nullptr;
}

std::vector<Object*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (Object* o : AllObjects())
        if (o->CompareTag(tag) && o->activeInHierarchy()) out.push_back(o);
    return out;
}

SceneSystem* Scene::AddSystem(std::unique_ptr<SceneSystem> system) {
    systems_.push_back(std::move(system));
    return systems_.back().get();
}

void Scene::Register(Component& component) {
    ++Object::lifecycleChanges_;
    components_.push_back(&component);
    fixedUpdaters_.push_back(&component);
    updaters_.push_back(&component);
    lateUpdaters_.push_back(&component);
    pendingStart_.push_back(&component);
}

void Scene::Activate() {
    live_ = true;
    ++Object::lifecycleChanges_;
    // Every creation hook first (in creation order), then the Starts come before any update.
    for (Object* root : roots())
        for (Object* o : root->SelfAndDescendants())
            if (o->activeInHierarchy()) o->SendActivation(true);
}

template <class F>
void Scene::ForEachRunnable(std::vector<Component*>& phase, unsigned char skipBit, F&& f) {
    // A snapshot: components added during the phase wait for the next one, and one that moves to
    // another scene during it (DontDestroyOnLoad) neither makes the others skip nor run twice.
    // Nothing is freed before FlushDestroyed, so the pointers stay valid.
    const std::vector<Component*> snapshot = phase;
    bool skipsFound = false;
    for (Component* c : snapshot) {
        if (!c->alive() || !c->started_ || !c->enabled_ || !c->object_->activeInHierarchy()) continue;
        f(*c);
        skipsFound = skipsFound || (c->skippedPhases_ & skipBit);
    }
    if (skipsFound) std::erase_if(phase, [skipBit](const Component* c) { return c->skippedPhases_ & skipBit; });
}

void Scene::StartPending() {
    if (!live_ || pendingStart_.empty()) return;
    // Nothing that lets a component start has happened since the last look.
    const std::uint64_t changes = Object::lifecycleChangeCount();
    if (changes == startsCheckedAt_) return;
    // Runs every phase of every frame, so it looks only at components that have not started.
    // Index loop: a Start may create components, which join the list and start in this pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c->started_ || !c->alive() || !c->awoken_ || !c->enabled_ || !c->object_->activeInHierarchy()) continue;
        c->started_ = true;
        c->Start();
    }
    std::erase_if(pendingStart_, [](const Component* c) { return c->started_; });
    startsCheckedAt_ = changes;  // what the Starts themselves changed gets the next look
}

void Scene::RunFixedStep(float step) {
    if (!live_) return;
    ForEachRunnable(fixedUpdaters_, Component::kSkipsFixedUpdate, [](Component& c) { c.FixedUpdate(); });
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(step);
}

void Scene::RunUpdate() {
    if (live_) ForEachRunnable(updaters_, Component::kSkipsUpdate, [](Component& c) { c.Update(); });
}

void Scene::RunLateUpdate() {
    if (live_) ForEachRunnable(lateUpdaters_, Component::kSkipsLateUpdate, [](Component& c) { c.LateUpdate(); });
}

void Scene::QueueDestroy(Object& object) { destroyQueue_.push_back(&object); }
void Scene::QueueDestroy(Component& component) { componentDestroyQueue_.push_back(&component); }

void Scene::FlushDestroyed() {
    // OnDestroy may destroy more; keep going until nothing is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*> components;
        components.swap(componentDestroyQueue_);
        for (Component* c : components) {
            if (c->enableSent_) {
                c->enableSent_ = false;
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
        }
        std::vector<Object*> roots;
        roots.swap(destroyQueue_);
        std::unordered_set<const Object*> dying;
        // A component destroyed on its own has had its hooks above, even if its object dies too.
        const std::unordered_set<const Component*> hooked(components.begin(), components.end());
        for (Object* root : roots) {
            // A root may already have gone with an ancestor queued before it.
            if (dying.contains(root)) continue;
            for (Object* o : root->SelfAndDescendants()) {
                dying.insert(o);
                // Index loop: an OnDestroy may add components to its object.
                for (size_t i = 0; i < o->components_.size(); ++i) {
                    Component* c = o->components_[i].get();
                    if (hooked.contains(c)) continue;
                    if (c->enableSent_) {
                        c->enableSent_ = false;
                        c->OnDisable();
                    }
                    if (c->awoken_) c->OnDestroy();
                }
                for (auto& system : systems_) system->OnObjectDestroyed(*o);
            }
            root->transform().DetachFromParent();
        }
        std::unordered_set<const Component*> deadComponents(components.begin(), components.end());
        for (const Object* o : dying)
            for (const auto& c : o->components_) deadComponents.insert(c.get());
        for (auto* list : {&components_, &fixedUpdaters_, &updaters_, &lateUpdaters_})
            std::erase_if(*list, [&](Component* c) { return deadComponents.contains(c); });
        std::erase_if(pendingStart_, [&](Component* c) { return deadComponents.contains(c); });
        for (Component* c : components) {
            if (dying.contains(c->object_)) continue;  // freed with its object below
            auto& owned = c->object_->components_;
            std::erase_if(owned, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        std::erase_if(objects_, [&](const std::unique_ptr<Object>& o) { return dying.contains(o.get()); });
    }
}

void Scene::DestroyAll() {
    for (Object* root : roots()) Object::Destroy(root);
    FlushDestroyed();
    systems_.clear();
}

void Scene::MoveRootTo(Object& root, Scene& other) {
    ++Object::lifecycleChanges_;
    if (root.transform().parent()) root.transform().SetParent(nullptr, true);
    std::unordered_set<const Object*> subtree;
    for (Object* o : root.SelfAndDescendants()) subtree.insert(o);
    for (auto it = objects_.begin(); it != objects_.end();) {
        if (subtree.contains(it->get())) {
            (*it)->scene_ = &other;
            for (auto& c : (*it)->components_) {
                std::erase(components_, c.get());
                other.components_.push_back(c.get());
                if (std::erase(fixedUpdaters_, c.get()) > 0) other.fixedUpdaters_.push_back(c.get());
                if (std::erase(updaters_, c.get()) > 0) other.updaters_.push_back(c.get());
                if (std::erase(lateUpdaters_, c.get()) > 0) other.lateUpdaters_.push_back(c.get());
                if (std::erase(pendingStart_, c.get()) > 0) other.pendingStart_.push_back(c.get());
            }
            other.objects_.push_back(std::move(*it));
            it = objects_.erase(it);
        } else {
            ++it;
        }
    }
    if (other.live_ && !live_)
        for (Object* o : root.SelfAndDescendants())
            if (o->activeInHierarchy()) o->SendActivation(true);
}
