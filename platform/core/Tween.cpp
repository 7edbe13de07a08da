/*
 * Forwards tween calls to the TweenManager of the current Runtime, looked up afresh on each call.
 * A handle holds just an id, so it can outlive its tween: once the tween has finished or the
 * runtime is gone, the setters do nothing and still return the handle for chaining. Without a
 * runtime, creating a tween gives a handle with id 0.
 */
#include "platform/core/Tween.h"

#include "platform/core/Object.h"
#include "platform/core/Runtime.h"

namespace {
// The pointer leads into the manager's list, which may move when a tween is added, so it is used
// at once and not kept.
TweenManager::Tween* Find(TweenId id) {
    Runtime* runtime = Runtime::current();
    return runtime ? runtime->tweens().Find(id) : nullptr;
}

// No start value is set here; Update reads it from the target once the delay is over.
TweenHandle Add(Object& target, TweenManager::Kind kind, const Vector3& to, float duration) {
    Runtime* runtime = Runtime::current();
    if (!runtime) return TweenHandle(0);
    TweenManager::Tween t;
    t.target = &target;
    t.kind = kind;
    t.to = to;
    t.duration = duration;
    return TweenHandle(runtime->tweens().Add(std::move(t)));
}
}  // namespace

// The delay counts from when the tween was added, not from this call.
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto* t = Find(id_)) t->delay = seconds;
    return *this;
}
TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto* t = Find(id_)) t->ease = ease;
    return *this;
}
// Such a tween runs until it is cancelled or its target dies, and never calls onComplete.
TweenHandle& TweenHandle::SetLoopPingPong() {
    if (auto* t = Find(id_)) t->pingPong = true;
    return *this;
}
// Add records both clocks, so switching here still measures from the moment the tween was added.
TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
    if (auto* t = Find(id_)) t->ignoreTimeScale = ignore;
    return *this;
}
TweenHandle& TweenHandle::SetOnComplete(std::function<void()> onComplete) {
    if (auto* t = Find(id_)) t->onComplete = std::move(onComplete);
    return *this;
}
bool TweenHandle::running() const { return Find(id_) != nullptr; }

TweenHandle Tween::Move(Object& target, const Vector3& to, float duration) {
    return Add(target, TweenManager::Kind::MoveWorld, to, duration);
}
TweenHandle Tween::MoveLocal(Object& target, const Vector3& to, float duration) {
    return Add(target, TweenManager::Kind::MoveLocal, to, duration);
}
TweenHandle Tween::Scale(Object& target, const Vector3& to, float duration) {
    return Add(target, TweenManager::Kind::Scale, to, duration);
}
// The target only ties the tween to a lifetime and to Cancel; the value itself goes to onUpdate.
TweenHandle Tween::Value(Object& target, float from, float to, float duration, std::function<void(float)> onUpdate) {
    Runtime* runtime = Runtime::current();
    if (!runtime) return TweenHandle(0);
    TweenManager::Tween t;
    t.target = &target;
    t.kind = TweenManager::Kind::Value;
    t.fromValue = from;
    t.toValue = to;
    t.duration = duration;
    t.onUpdate = std::move(onUpdate);
    return TweenHandle(runtime->tweens().Add(std::move(t)));
}
void Tween::Cancel(Object& target) {
    if (Runtime* runtime = Runtime::current()) runtime->tweens().CancelAll(target);
}
void Tween::Cancel(TweenId id) {
    if (Runtime* runtime = Runtime::current()) runtime->tweens().Cancel(id);
}
bool Tween::IsTweening(const Object& target) {
    Runtime* runtime = Runtime::current();
    return runtime && runtime->tweens().IsTweening(target);
}
