/*
 * Looks for the target in Update and moves in LateUpdate, which does nothing until one is found.
 */
#include "race_ui/OrbitAroundCamera.h"

#include "platform/core/Scene.h"
#include "platform/core/Time.h"

void OrbitAroundCamera::Update() {
    if (!target) target = gameObject().scene()->FindWithTag("Player");
}

void OrbitAroundCamera::LateUpdate() {
    const Object* followed = target.get();
    if (!followed) return;
    x += rotateSpeed * Time::unscaledDeltaTime();
    const Quaternion rotation = Quaternion::Euler(0, x, 0);
    const Vector3 centre = followed->transform().position();
    transform().SetPositionAndRotation(centre + rotation * Vector3{0, height, -distance}, rotation);
    // Replaces the yaw-only rotation just set, adding the tilt down to the target.
    transform().LookAt(centre);
}
