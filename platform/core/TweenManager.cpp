/*
 * Advances all tweens once per Update, working out each one's progress from the clock time since
 * it was added. Add stamps the times, Update turns age into a fraction, and Apply eases that
 * fraction and writes it to the target or passes it to onUpdate. Cancelled, completed and orphaned
 * tweens are only marked finished, because Update walks the list by index while callbacks may
 * change it; it erases them at the end.
 */
#include "platform/core/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Object.h"

namespace {
// Keeps float noise in the clock from holding a tween's start or end back by one frame.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

float TweenManager::Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return std::clamp(t, 0.0f, 1.0f);
        case Ease::Spring: {
            // The clamp also keeps the base of pow from going negative, which would give NaN with
            // a fractional exponent. At t = 1 the sine term vanishes and the result is exactly 1.
            t = std::clamp(t, 0.0f, 1.0f);
            return (std::sin(t * MathUtil::PI * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) * (1.0f + 1.2f * (1.0f - t));
        }
        case Ease::EaseOutBack: {
            // Sets how far the curve overshoots; with 0 it would be v * v * v + 1, with no
            // overshoot. At t = 0.5 the result is already about 1.088, and at t = 1 it comes back
            // to 1.
            const float s = 1.70158f;
            const float v = t - 1.0f;
            return v * v * ((s + 1.0f) * v + s) + 1.0f;
        }
    }
    return t;
}

TweenId TweenManager::Add(Tween tween) {
    tween.id = nextId_++;
    tween.addedAt = clock_.timeAsDouble();
    tween.addedAtReal = clock_.unscaledTimeAsDouble();
    tweens_.push_back(std::move(tween));
    return tweens_.back().id;
}

// Finished tweens are hidden even before Update erases them, so a handle reports them as no longer
// running.
TweenManager::Tween* TweenManager::Find(TweenId id) {
    for (Tween& t : tweens_)
        if (t.id == id && !t.finished) return &t;
    return nullptr;
}

// The tween stops where it is: no jump to the end value and no onComplete.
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

// The target must be alive, which Update checks first. Unclamped interpolation lets an easing
// above 1 carry past the end value.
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
        // Clock differences, not summed frame deltas: no drift, and a long frame's time past the
        // delay counts towards the run.
        const double age = t.ignoreTimeScale ? clock_.unscaledTimeAsDouble() - t.addedAtReal
                                             : clock_.timeAsDouble() - t.addedAt;
        if (age + kTimeTolerance < t.delay) continue;
        // Age can fall short of the delay by the tolerance, hence the floor at 0. With delay 0.2,
        // duration 1 and age 0.5, run is 0.3 and so is the fraction.
        const double run = std::max(0.0, age - t.delay);  // seconds since the delay ended
        if (!t.started) {
            // The start value is read when the delay ends, so a delayed tween starts from wherever
            // earlier ones left the target.
            t.started = true;
            Object* o = t.target.get();
            if (t.kind == Kind::MoveLocal) t.from = o->transform().localPosition();
            if (t.kind == Kind::MoveWorld) t.from = o->transform().position();
            if (t.kind == Kind::Scale) t.from = o->transform().localScale();
        }
        if (t.pingPong) {
            const double period = std::max<double>(t.duration, 1e-6);
            // With duration 2, a run of 3 gives phase 3 and fraction 2 - 1.5 = 0.5, halfway back.
            // The minimum period avoids dividing by zero.
            const double phase = std::fmod(run, 2 * period);
            Apply(t, static_cast<float>(phase <= period ? phase / period : 2 - phase / period));
            continue;
        }
        // A duration of zero or less completes on the first update after the delay. The fraction
        // is then exactly 1, so the tween lands on its end value.
        const bool complete = t.duration <= 0 || run + kTimeTolerance >= t.duration;
        const float fraction = complete ? 1.0f : static_cast<float>(run / t.duration);
        Apply(t, fraction);
        if (complete) {
            t.finished = true;
            // Moved into a local so the function stays alive if it adds tweens and the list
            // reallocates. The tween is already marked finished, so IsTweening no longer counts it
            // inside the callback.
            if (auto done = std::move(t.onComplete)) done();
        }
    }
    std::erase_if(tweens_, [](const Tween& t) { return t.finished; });
}
