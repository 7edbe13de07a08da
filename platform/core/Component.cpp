/*
 * Ties a component to its object, its enable callbacks and its timed work. Transform, name and tag
 * are read through object_, so those calls need an attached component. SetEnabled uses enableSent_
 * to keep OnEnable and OnDisable paired. Coroutines and delayed calls go to the current Runtime's
 * scheduler with this component as their owner; with no Runtime they do nothing.
 */
#include "platform/core/Component.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"

// awoken_ and enableSent_ are not in the list: a copy takes the settings, not how far the source
// has come in its lifecycle.
Component::Component(const Component& other)
    : Trackable(other), enabled_(other.enabled_), invokables_(other.invokables_), cloner_(other.cloner_) {}

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
const std::string& Component::name() const { return object_->name(); }
bool Component::CompareTag(std::string_view tag) const { return object_->CompareTag(tag); }

// alive() comes first so that object_ is not followed for a component that is no longer alive.
bool Component::isActiveAndEnabled() const { return alive() && enabled_ && object_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    ++Object::lifecycleChanges_;
    // The new flag and the change count are already stored here, so a component in an inactive
    // object or a scene that isn't live keeps the setting but gets no callback now.
    if (!alive() || !object_->scene()->live() || !object_->activeInHierarchy()) return;
    if (enabled && !enableSent_) {
        // A component that was disabled until now may not have had Awake yet; it has to come
        // before the first OnEnable.
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        // Set before the callback, so that a SetEnabled(false) made inside OnEnable finds it true
        // and sends the matching OnDisable.
        enableSent_ = true;
        OnEnable();
    } else if (!enabled && enableSent_) {
        enableSent_ = false;
        OnDisable();
    }
}

SequenceId Component::StartCoroutine(Coroutine sequence) {
    Runtime* runtime = Runtime::current();
    // Returning 0 here means nothing was started; the sequence is destroyed with the parameter.
    if (!runtime || !alive()) return 0;
    return runtime->scheduler().Start(*this, std::move(sequence));
}

void Component::StopCoroutine(SequenceId id) {
    if (Runtime* runtime = Runtime::current()) runtime->scheduler().Stop(id);
}

void Component::StopAllCoroutines() {
    if (Runtime* runtime = Runtime::current()) runtime->scheduler().StopAll(*this);
}

const Component::Invokable* Component::FindInvokable(std::string_view name) const {
    for (const Invokable& i : invokables_)
        if (i.name == name) return &i;
    return nullptr;
}

void Component::Invoke(std::string_view name, float delay) {
    Runtime* runtime = Runtime::current();
    if (!runtime || !alive()) return;
    // Checked when scheduling, so a misspelt name is reported at the call and not after the delay.
    if (!FindInvokable(name)) {
        Log::Warning("Invoke: '" + object_->name() + "' has no method named '" + std::string(name) + "'");
        return;
    }
    // The final 0 is the repeat interval and makes this a single call; InvokeRepeating passes its
    // repeatRate there.
    runtime->scheduler().Invoke(*this, name, delay, 0);
}

void Component::InvokeRepeating(std::string_view name, float firstDelay, float repeatRate) {
    Runtime* runtime = Runtime::current();
    if (!runtime || !alive()) return;
    if (!FindInvokable(name)) {
        Log::Warning("InvokeRepeating: '" + object_->name() + "' has no method named '" + std::string(name) + "'");
        return;
    }
    runtime->scheduler().Invoke(*this, name, firstDelay, repeatRate);
}

void Component::CancelInvoke() {
    if (Runtime* runtime = Runtime::current()) runtime->scheduler().CancelInvoke(*this);
}

void Component::CancelInvoke(std::string_view name) {
    if (Runtime* runtime = Runtime::current()) runtime->scheduler().CancelInvoke(*this, name);
}

bool Component::IsInvoking(std::string_view name) const {
    Runtime* runtime = Runtime::current();
    return runtime && runtime->scheduler().IsInvoking(*this, name);
}

bool Component::IsInvoking() const {
    Runtime* runtime = Runtime::current();
    return runtime && runtime->scheduler().IsInvoking(*this);
}

void Coroutine::promise_type::unhandled_exception() {
    // Nothing is thrown across components: the sequence ends and the failure is logged.
    try {
        // Rethrows the exception being handled so the clauses below can sort it by type; this
        // works only while one is active, as it is when the coroutine machinery calls this
        // function.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A timed sequence ended with an exception: ") + e.what());
    } catch (...) {
        Log::Error("A timed sequence ended with an unknown exception");
    }
}

Coroutine::Handle Coroutine::Innermost() const {
    // Follows nested sequences down: if A waits on B and B on C, the result is C's handle. Without
    // a child it is the sequence's own handle, and an empty one stays empty.
    Handle h = handle_;
    while (h && h.promise().child) h = h.promise().child;
    return h;
}
