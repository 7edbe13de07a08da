#include "race/RacerPointer.h"

void RacerPointer::Start() {
    if (target) wantedHeight = target->transform().position().y + height;
}

void RacerPointer::Update() {
    if (!target) return;
    const Vector3 p = target->transform().position();
    transform().SetPosition({p.x, wantedHeight, p.z});
    // Only the turn about the vertical axis: x and z of the rotation dropped.
    const Quaternion q = target->transform().rotation();
    transform().SetRotation(Quaternion{0, q.y, 0, q.w}.normalized());
}
