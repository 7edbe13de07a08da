#include "platform/core/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Object.h"

float TweenManager::Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return std::clamp(t, 0.0f, 1.0f);
        case Ease::Spring: {
            t = std::clamp(t, 0.0f, 1.0f);
            const float pi = 3.14159265358979f;
            return (std::sin(t * pi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) * (1.0f + 1.2f * (1.0f - t));
        }
        case Ease::EaseOutBack: {
            const float s = 1.70158f;
            const float v = t - 1.0f;
            return v * v * ((s + 1.0f) * v + s) + 1.0f;
        }
    }
    return t;
}

TweenId TweenManager::Add(Tween tween) {
    tween.id = nextId_++;
    tweens_.push_back(std::move(tween));
    return tweens_.back().id;
}

TweenManager::Tween* TweenManager::Find(TweenId id) {
    for (Tween& t : tweens_)
        if (t.id == id && !t.finished) return &t;
    return nullptr;
}

void TweenManager::Cancel(TweenId id) {
    for (Tween& t : tweens_)
        if (t.id == id) t.finished = true;
}

void TweenManager::CancelAll(const Object& target) {
    for (Tween& t : tweens_)
        if (t.target.get() == &target) t.finished = true;
}

bool TweenManager::IsTweening(const Object& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const Tween& t) { return !t.finished && t.target.get() == &target; });
}

void TweenManager::Apply(Tween& tween, float fraction) {
    Object* object = tween.target.get();
    const float e = Evaluate(tween.ease, fraction);
    switch (tween.kind) {
        case Kind::MoveLocal: object->transform().SetLocalPosition(Vector3::LerpUnclamped(tween.from, tween.to, e)); break;
        case Kind::MoveWorld: object->transform().SetPosition(Vector3::LerpUnclamped(tween.from, tween.to, e)); break;
        case Kind::Scale: object->transform().SetLocalScale(Vector3::LerpUnclamped(tween.from, tween.to, e)); break;
        case Kind::Value:
            if (tween.onUpdate) tween.onUpdate(tween.fromValue + (tween.toValue - tween.fromValue) * e);
            break;
    }
}

void TweenManager::Update() {
    // Tweens added by callbacks are appended and first advance next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        if (tweens_[i].finished) continue;
        if (!tweens_[i].target) {
            tweens_[i].finished = true;
            continue;
        }
        Tween& t = tweens_[i];
        const float dt = t.ignoreTimeScale ? clock_.unscaledDeltaTime() : clock_.deltaTime();
        if (!t.started) {
            if (t.delay > 0) {
                t.delay -= dt;
                if (t.delay > 0) continue;
            }
            t.started = true;
            Object* o = t.target.get();
            if (t.kind == Kind::MoveLocal) t.from = o->transform().localPosition();
            if (t.kind == Kind::MoveWorld) t.from = o->transform().position();
            if (t.kind == Kind::Scale) t.from = o->transform().localScale();
            t.elapsed = 0;
        } else {
            t.elapsed += dt;
        }
        if (t.pingPong) {
            const float period = std::max(t.duration, 1e-6f);
            const float phase = std::fmod(t.elapsed, 2 * period);
            Apply(t, phase <= period ? phase / period : 2 - phase / period);
            continue;
        }
        const float fraction = t.duration > 0 ? std::min(1.0f, t.elapsed / t.duration) : 1.0f;
        Apply(t, fraction);
        if (fraction >= 1.0f) {
            // onUpdate may have added tweens, moving this one: look it up again by index.
            Tween& ended = tweens_[i];
            ended.finished = true;
            if (auto done = std::move(ended.onComplete)) done();
        }
    }
    std::erase_if(tweens_, [](const Tween& t) { return t.finished; });
}
