#pragma once
#include <functional>

#include "platform/core/TweenManager.h"

// A handle to one running tween, to set its options right after creating it:
//   Tween::MoveLocal(panel, {0, 0, 0}, 0.5f).SetEase(Ease::EaseOutBack).SetDelay(0.2f);
class TweenHandle {
public:
    explicit TweenHandle(TweenId id) : id_(id) {}
    TweenId id() const { return id_; }
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetLoopPingPong();
    TweenHandle& SetIgnoreTimeScale(bool ignore = true);
    TweenHandle& SetOnComplete(std::function<void()> onComplete);
    bool running() const;

private:
    TweenId id_;
};

// Game code's tween calls, on the running engine's TweenManager.
class Tween {
public:
    static TweenHandle Move(Object& target, const Vector3& to, float duration);
    static TweenHandle MoveLocal(Object& target, const Vector3& to, float duration);
    static TweenHandle Scale(Object& target, const Vector3& to, float duration);
    static TweenHandle Value(Object& target, float from, float to, float duration, std::function<void(float)> onUpdate);
    static void Cancel(Object& target);
    static void Cancel(TweenId id);
    static bool IsTweening(const Object& target);
};
