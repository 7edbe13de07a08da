#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

// An extension the scene steps along with itself: the physics world is one. Systems are told
// about fixed steps and about objects leaving the scene, so they never keep dead objects.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void FixedStep(float step) = 0;
    virtual void OnObjectDestroyed(Object&) {}
};

// The objects of one loaded scene. A scene is live (its components get lifecycle calls) once it
// is activated; the template store and a scene being loaded are not.
class Scene {
public:
    Scene(std::string name, int buildIndex, bool live);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool live() const { return live_; }

    // A new active object at the origin, under parent when given (parent must be in this scene).
    Object* CreateObject(std::string name, Transform* parent = nullptr);

    // Root objects in creation order, and every object in hierarchy order.
    std::vector<Object*> roots() const;
    std::vector<Object*> AllObjects() const;
    Object* Find(std::string_view name) const;  // first active object with that name
    Object* FindWithTag(std::string_view tag) const;
    std::vector<Object*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Object* o : AllObjects())
            if (includeInactive || o->activeInHierarchy())
                for (T* t : o->GetComponents<T>()) out.push_back(t);
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Object* o : AllObjects())
            if (includeInactive || o->activeInHierarchy())
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    // --- systems ---
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    SceneSystem* AddSystem(std::unique_ptr<SceneSystem> system);

    // --- engine side: the frame phases ---
    void Activate();  // makes the scene live: Awake and OnEnable for every active component
    void StartPending();
    void RunFixedStep(float step);
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroyed();
    void DestroyAll();
    // Moves a root object and its subtree into another scene (scene loads keep survivors).
    void MoveRootTo(Object& root, Scene& other);

private:
    friend class Object;
    friend class Component;
    void Adopt(std::unique_ptr<Object> object);
    void Register(Component& component);
    void QueueDestroy(Object& object);
    void QueueDestroy(Component& component);
    template <class F>
    void ForEachRunnable(std::vector<Component*>& phase, unsigned char skipBit, F&& f);

    std::string name_;
    int buildIndex_;
    bool live_;
    std::vector<std::unique_ptr<Object>> objects_;  // every object, roots and children alike
    std::vector<Component*> components_;            // update order: creation order
    // The components each phase still calls, in creation order: those left out of a phase for
    // good (see Component::FixedUpdate) are dropped after the pass that found them.
    std::vector<Component*> fixedUpdaters_, updaters_, lateUpdaters_;
    std::vector<Component*> pendingStart_;          // not started yet, creation order
    std::uint64_t startsCheckedAt_ = ~std::uint64_t{0};  // Object::lifecycleChangeCount() at the last full look
    std::vector<Object*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    bool componentsDirty_ = false;
};
