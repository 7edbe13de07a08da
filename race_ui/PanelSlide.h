#pragma once
#include "platform/core/Object.h"
#include "platform/core/Tween.h"

// The entrance of the race screen's pop-ups and end pages: the object starts at world height
// 1000 (well above the 720-unit canvas) and drops back to rest with an ease-out-back.
inline void SlideInFromAbove(Object& target, const Vector3& rest, float seconds) {
    Tween::Cancel(target);
    target.transform().SetPosition({rest.x, 1000, rest.z});
    Tween::Move(target, rest, seconds).SetEase(Ease::EaseOutBack);
}
