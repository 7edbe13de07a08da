#pragma once
#include <optional>

#include "platform/core/Object.h"
#include "platform/core/Tween.h"

// The entrances of the menu pages and the race screen's pop-ups: an object jumps to a start point
// and tweens back to its place. The place is where the layout put it, taken the first time
// (`rest`), so an entrance started again while the last one still runs lands in the same spot.
class SlideTween {
public:
    // Menu pages start this far from their place, in their parent's coordinates.
    static constexpr Vector3 kAbove{0, 1000, 0};
    static constexpr Vector3 kLeft{-1300, 0, 0};

    // A menu page or pop-up: from `offset` away from its laid-out local position to it, with the
    // spring ease.
    static void In(const Ref<Object>& target, std::optional<Vector3>& rest, const Vector3& offset, float seconds,
                   float delay) {
        if (!target) return;
        if (!rest) rest = target->transform().localPosition();
        In(target, *rest, offset, seconds, delay);
    }
    // The same to a given place (a pop-up's: its parent's origin).
    static void In(const Ref<Object>& target, const Vector3& place, const Vector3& offset, float seconds, float delay) {
        if (!target) return;
        Slide(*target, place + offset, place, Space::Local, seconds, delay, Ease::Spring);
    }
    // A race screen pop-up or end page: drops from world height 1000 (well above the 720-unit
    // canvas) to its world position, with an ease-out-back.
    static void DropIn(const Ref<Object>& target, std::optional<Vector3>& rest, float seconds) {
        if (!target) return;
        if (!rest) rest = target->transform().position();
        Slide(*target, {rest->x, 1000, rest->z}, *rest, Space::World, seconds, 0, Ease::EaseOutBack);
    }
    // Grows the object from scale `from` to scale 1 with the spring ease.
    static void Grow(const Ref<Object>& target, float from, float seconds, float delay) {
        if (!target) return;
        Tween::Cancel(*target);
        target->transform().SetLocalScale(Vector3::one() * from);
        Tween::Scale(*target, Vector3::one(), seconds).SetDelay(delay).SetEase(Ease::Spring);
    }

private:
    enum class Space { Local, World };  // the parent's coordinates, or the world's

    static void Slide(Object& target, const Vector3& start, const Vector3& place, Space space, float seconds,
                      float delay, Ease ease) {
        Tween::Cancel(target);
        if (space == Space::Local) {
            target.transform().SetLocalPosition(start);
            Tween::MoveLocal(target, place, seconds).SetDelay(delay).SetEase(ease);
        } else {
            target.transform().SetPosition(start);
            Tween::Move(target, place, seconds).SetDelay(delay).SetEase(ease);
        }
    }
};
