/*
 * Films the target from fixed positions, cutting each frame to the one nearest to it and turning
 * to face it. Zoom follows distance, but is eased rather than cut. With no target or no positions
 * the camera stays as it is.
 */
#include "race_ui/CinematicCamera.h"

#include <cmath>

#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

void CinematicCamera::Start() {
    if (const Object* parent = CameraPositionsParent.get())
        for (Transform* point : parent->transform().Descendants()) cameraPositions.emplace_back(&point->gameObject());
}

void CinematicCamera::Update() {
    if (!target) target = gameObject().scene()->FindWithTag("Player");
}

// The angle narrows as the target nears: 60 away gives a factor of 0.5 and 45 degrees, 30 away
// gives 30 degrees.
float CinematicCamera::WantedFieldOfView(float distance) {
    // Standing on the target counts as close, not as a division by zero.
    return MathUtil::Lerp(60, 30, distance > 0 ? 30 / distance : 1);
}

void CinematicCamera::LateUpdate() {
    const Object* followed = target.get();
    if (!followed || cameraPositions.empty()) return;
    const Vector3 aim = followed->transform().position();

    Object* nearest = nullptr;
    float nearestSqr = 0;
    for (const Ref<Object>& point : cameraPositions) {
        Object* p = point.get();
        if (!p) continue;
        // Squared distances rank the same as real ones, so one root, taken for the zoom, is
        // enough.
        const float sqr = (p->transform().position() - aim).sqrMagnitude();
        if (!nearest || sqr < nearestSqr) {  // the first of equals wins
            nearest = p;
            nearestSqr = sqr;
        }
    }
    if (!nearest) return;
    closestPosition = nearest;
    transform().SetPosition(nearest->transform().position());
    transform().LookAt(aim);
    // Closes a share of the remaining gap each frame, in unscaled time so that the zoom keeps its
    // pace when game time is slowed.
    if (Camera* camera = GetComponent<Camera>())
        camera->fieldOfView = MathUtil::Lerp(camera->fieldOfView, WantedFieldOfView(std::sqrt(nearestSqr)),
                                             Time::unscaledDeltaTime());
}
