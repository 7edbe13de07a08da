#pragma once
#include <cstdint>
#include <deque>
#include <functional>

#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

class Object;
class Clock;

enum class Ease { Linear, Spring, EaseOutBack };

using TweenId = std::uint64_t;

// Move, scale and value tweens on objects. A tween reads its start value when its delay is
// over, runs for its duration along its ease curve, and ends (calling onComplete) unless it
// ping-pongs, which runs forward then backward for ever. Tweens end with their object.
// Like a timed wait, a tween counts from the clock reading when it was added: one added during a
// frame starts counting at the end of that frame, so a 1 s tween added in frame k ends in frame
// k + 60 at 60 frames per second.
class TweenManager {
public:
    enum class Kind { MoveLocal, MoveWorld, Scale, Value };
    struct Tween {
        TweenId id = 0;
        Ref<Object> target;
        Kind kind = Kind::Value;
        Vector3 from, to;
        float fromValue = 0, toValue = 0;
        float duration = 0;      // seconds
        float delay = 0;         // seconds before the first leg
        Ease ease = Ease::Linear;
        bool pingPong = false;
        bool ignoreTimeScale = false;  // run on real time (menus while the game is paused)
        std::function<void(float)> onUpdate;  // value tweens: the current value
        std::function<void()> onComplete;
        // run state
        double addedAt = 0;      // game clock reading when added (seconds)
        double addedAtReal = 0;  // real clock reading when added (seconds)
        bool started = false;
        bool finished = false;
    };

    explicit TweenManager(const Clock& clock) : clock_(clock) {}

    TweenId Add(Tween tween);
    Tween* Find(TweenId id);
    void Cancel(TweenId id);
    // Ends every tween on the object (no onComplete).
    void CancelAll(const Object& target);
    bool IsTweening(const Object& target) const;
    void Update();
    void Clear() { tweens_.clear(); }

    // The ease curve: the fraction of the way at time fraction t (0..1).
    static float Evaluate(Ease ease, float t);

private:
    void Apply(Tween& tween, float fraction);

    const Clock& clock_;
    // A deque: callbacks may add tweens while one runs, and the running one must stay in place.
    std::deque<Tween> tweens_;
    TweenId nextId_ = 1;
};
