#pragma once
#include <optional>

#include "platform/core/Object.h"
#include "platform/core/Tween.h"

// The menu pages' entrances, all with the spring ease. An object "slides in from local y = 1000"
// by starting 1000 units above its place (in its parent's coordinates) and moving to it. A page
// body's place is its laid-out position, taken the first time (`rest`), so a page opened again
// while still moving lands in the same spot; a pop-up's place is its parent's origin.
class PageSlide {
public:
    static constexpr Vector3 kAbove{0, 1000, 0};
    static constexpr Vector3 kLeft{-1300, 0, 0};

    static void In(const Ref<Object>& target, std::optional<Vector3>& rest, const Vector3& from, float seconds,
                   float delay) {
        if (!target) return;
        if (!rest) rest = target->transform().localPosition();
        In(target, *rest, from, seconds, delay);
    }
    static void In(const Ref<Object>& target, const Vector3& place, const Vector3& from, float seconds, float delay) {
        if (!target) return;
        Tween::Cancel(*target);
        target->transform().SetLocalPosition(place + from);
        Tween::MoveLocal(*target, place, seconds).SetDelay(delay).SetEase(Ease::Spring);
    }
    // Grows the object from scale `from` to scale 1.
    static void Grow(const Ref<Object>& target, float from, float seconds, float delay) {
        if (!target) return;
        Tween::Cancel(*target);
        target->transform().SetLocalScale(Vector3::one() * from);
        Tween::Scale(*target, Vector3::one(), seconds).SetDelay(delay).SetEase(Ease::Spring);
    }
};
