#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"

class Object;
class Transform;
class Collider;
struct Collision;

// Base of everything attached to an object. It carries only the lifecycle; each component holds
// its own data. Lifecycle, in this order: Awake (when created on an active object) → OnEnable →
// Start (before its first update) → per physics step FixedUpdate, then trigger and collision
// callbacks → Update → LateUpdate; OnDisable when disabled or deactivated; OnDestroy at the end of
// the frame in which it (or its object) was destroyed.
//
// Components must be copyable: Object::Instantiate copies them with their copy constructor.
class Component : public Trackable {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    Object& gameObject() const { return *object_; }
    Transform& transform() const;
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    // A disabled component gets no updates; its timed sequences and delayed calls go on.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // --- lifecycle hooks ---
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A class that does not override one of these three is left out of that phase after its first
    // call (the base versions mark it), so scenery costs nothing per frame. Overrides must not
    // call these base versions.
    virtual void FixedUpdate() { skippedPhases_ |= kSkipsFixedUpdate; }
    virtual void Update() { skippedPhases_ |= kSkipsUpdate; }
    virtual void LateUpdate() { skippedPhases_ |= kSkipsLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}

    // --- timed sequences (game code: `Coroutine Foo(); ... StartCoroutine(Foo());`) ---
    // Runs the sequence at once up to its first wait; it then advances once per frame after the
    // updates, and stops when this component's object is destroyed or deactivated.
    SequenceId StartCoroutine(Coroutine sequence);
    void StopCoroutine(SequenceId id);
    void StopAllCoroutines();

    // --- delayed calls by name, on game time ---
    // The name must have been defined with DefineInvokable; unknown names are logged.
    void Invoke(std::string_view name, float delay);
    void InvokeRepeating(std::string_view name, float firstDelay, float repeatRate);
    void CancelInvoke();  // all of this component's calls
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

protected:
    // Makes a method callable by name through Invoke. Stored as a member pointer, so copies made
    // by Instantiate call their own method.
    template <class C>
    void DefineInvokable(std::string name, void (C::*method)()) {
        invokables_.push_back({std::move(name), [method](Component& self) { (static_cast<C&>(self).*method)(); }});
    }

private:
    friend class Object;
    friend class Scene;
    friend class Scheduler;
    struct Invokable {
        std::string name;
        std::function<void(Component&)> call;
    };
    const Invokable* FindInvokable(std::string_view name) const;

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    static constexpr unsigned char kSkipsFixedUpdate = 1, kSkipsUpdate = 2, kSkipsLateUpdate = 4;
    unsigned char skippedPhases_ = 0;  // phases whose base version ran (see FixedUpdate)
    bool enableSent_ = false;  // OnEnable delivered and not yet matched by OnDisable
    std::vector<Invokable> invokables_;
    std::unique_ptr<Component> (*cloner_)(const Component&) = nullptr;
};

// Object.h defines Component::GetComponent once Object is complete.
#include "platform/core/Object.h"
