#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class Scene;

// A scene object: name, tag, layer, active flag, a Transform and its components. Objects are owned
// by their scene; create them with Scene::CreateObject or Object::Instantiate, remove them with
// Object::Destroy. Remember them across frames through Ref<Object>.
class Object : public Trackable {
public:
    Object(Scene& scene, std::string name);
    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // Layer index 0..31 (see Layers for the names).
    int layer() const { return layer_; }
    void SetLayer(int layer) {
        layer_ = layer;
        ++layerChanges_;
    }
    // Layer changes of all objects so far: unchanged means no object's layer has changed.
    static std::uint64_t layerChangeCount() { return layerChanges_; }
    // Goes up with everything that can let a component start: a new component, activation,
    // re-parenting, enabling, a scene going live. Unchanged means no waiting Start can run yet.
    static std::uint64_t lifecycleChangeCount() { return lifecycleChanges_; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every ancestor active. Kept up to date by SetActive and re-parenting, so
    // asking costs nothing (the frame loop asks for every component in every phase).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Deactivating stops the timed sequences of the subtree's components and sends OnDisable;
    // activating sends Awake (once) and OnEnable.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    // True from the moment Destroy was called on it or an ancestor.
    bool destroyed() const { return !alive(); }

    // --- components ---
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        raw->cloner_ = [](const Component& c) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(c));
        };
        Attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) out.push_back(t);
        return out;
    }
    // This object first, then its descendants in hierarchy order; inactive ones only on request.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        for (Object* o : SelfAndDescendants())
            if (includeInactive || o->activeInHierarchy())
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        for (Object* o : SelfAndDescendants())
            if (includeInactive || o->activeInHierarchy())
                for (T* t : o->GetComponents<T>()) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    std::vector<Object*> SelfAndDescendants();

    // --- creation and destruction ---
    // Deep-copies original (a template or a live object) with its components into the active
    // scene, under parent when given. Refs inside the copied tree are pointed at the copies.
    static Object* Instantiate(const Object& original, Transform* parent = nullptr);
    static Object* Instantiate(const Object& original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent = nullptr);
    // Marks the object and its subtree destroyed (Refs read empty at once); OnDisable and
    // OnDestroy run and memory is freed at the end of the frame. Null is ignored.
    static void Destroy(Object* object);
    static void Destroy(Component* component);
    // Keeps the object (a root) alive across scene loads.
    static void DontDestroyOnLoad(Object* object);

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    void Attach(std::unique_ptr<Component> component);
    using ActiveSnapshot = std::vector<std::pair<Object*, bool>>;
    ActiveSnapshot SnapshotActive();
    void DeliverActivationChanges(const ActiveSnapshot& before);
    void SendActivation(bool nowActive);
    void MarkDestroyed();
    // Recomputes activeInHierarchy_ for this object and its subtree from the parent's value.
    void RefreshActiveInHierarchy();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    static inline std::uint64_t layerChanges_ = 0;
    static inline std::uint64_t lifecycleChanges_ = 0;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
