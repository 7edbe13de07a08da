/*
 * Starts one looping scale tween, timed by the larger of the x and y distances.
 */
#include "menus/PingPongAnim.h"

#include <cmath>

#include "platform/core/Tween.h"

void PingPongAnim::Start() {
    if (AnimSpeed <= 0) return;  // a pulse with no speed stays still
    const Vector3 from = transform().localScale();
    const Vector3 to{ScaleVal, ScaleVal, from.z};
    // From 1 to 1.1 at speed 1 gives 0.1 seconds.
    const float distance = std::max(std::fabs(to.x - from.x), std::fabs(to.y - from.y));
    if (distance <= 0) return;
    Tween::Scale(gameObject(), to, distance / AnimSpeed).SetEase(Ease::Linear).SetLoopPingPong();
}
