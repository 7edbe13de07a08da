/*
 * Moves the camera once per frame in one of three modes, after Update has found a car to follow.
 * Chase eases height, yaw and distance from their present values towards wanted ones, while the
 * other two modes take their pose from the viewpoint chosen by index. Without a car no mode runs,
 * not even those two.
 */
#include "race_ui/PlayerCameraNew.h"

#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

void PlayerCameraNew::Start() {
    // With no viewpoint chosen, Fixed and FirstPerson leave the camera where it is until index is
    // set.
    index = -1;
    if (Camera* camera = GetComponent<Camera>()) camera->depth = -1;
}

void PlayerCameraNew::Update() {
    if (target) return;
    if (Object* car = gameObject().scene()->FindWithTag("Opponent")) {
        target = car;
        rigid = car->GetComponent<Rigidbody>();
    }
}

void PlayerCameraNew::LateUpdate() {
    const Object* car = target.get();
    if (!car) return;
    switch (cameraMode) {
        case CameraMode::Chase: Chase(*car); break;
        case CameraMode::Fixed: Fixed(); break;
        case CameraMode::FirstPerson: FirstPerson(); break;
    }
}

void PlayerCameraNew::Chase(const Object& car) {
    const float dt = Time::deltaTime();
    const Transform& aim = car.transform();
    const float targetYaw = aim.eulerAngles().y;
    wantedHeight = aim.position().y + height;
    // Height and yaw are read back from the camera itself, so the easing goes on from wherever it
    // stands, even after another mode has moved it.
    currentHeight = transform().position().y;
    currentRotationAngle = transform().eulerAngles().y;
    // While a look flag is held, the angle set at the end of the previous frame stands, so a look
    // starts turning the camera one frame late.
    if (!lookLeft && !lookRight && !lookBack) wantedRotationAngle = targetYaw;
    currentRotationAngle = MathUtil::LerpAngle(currentRotationAngle, wantedRotationAngle, dt * rotationDamping);
    currentHeight = MathUtil::Lerp(currentHeight, wantedHeight, heightDamping * dt);

    // With the defaults, a speed of 40 adds 40 * 0.05 = 2 and makes the wanted distance 7.
    // currentDistance starts at 0, so the camera first draws out from the car.
    float wantedDistance = distance;
    if (distanceBasedOnVelocity)
        if (const Rigidbody* body = rigid.get()) wantedDistance += body->velocity().magnitude() * distanceMultiplier;
    currentDistance = MathUtil::Lerp(currentDistance, wantedDistance, distanceZoomSpeed * dt);

    // Read by the next frame.
    if (lookLeft) wantedRotationAngle = targetYaw - 90;
    if (lookRight) wantedRotationAngle = targetYaw + 90;
    if (lookBack && IsReversFrontView) wantedRotationAngle = targetYaw + 180;

    currentRotation = Quaternion::Euler(0, currentRotationAngle, 0);
    const Vector3 p = aim.position();
    wantedPosition = Vector3{p.x, currentHeight, p.z} - currentRotation * Vector3::forward() * currentDistance;
    transform().SetPosition(wantedPosition);
    transform().LookAt(p + Vector3{0, lookAtHeight, 0});
    if (const Camera* camera = GetComponent<Camera>()) currentFileOfView = camera->fieldOfView;
}

Object* PlayerCameraNew::Viewpoint() const {
    if (index < 0 || index >= static_cast<int>(fixedCamPosition.size())) return nullptr;
    return fixedCamPosition[static_cast<size_t>(index)].get();
}

void PlayerCameraNew::Fixed() {
    if (const Object* point = Viewpoint())
        transform().SetPositionAndRotation(point->transform().position(), point->transform().rotation());
}

void PlayerCameraNew::FirstPerson() {
    const float dt = Time::deltaTime();
    if (allowOrbit) {
        x += orbitX * xSpeed * dt;
        y -= orbitY * ySpeed * dt;
    }
    if (orbitX != 0 || orbitY != 0) {
        autoSnapTimer = 0;
    } else {
        autoSnapTimer += dt;
        // After a full second without input both angles ease back to 0, the viewpoint's own
        // direction.
        if (autoSnapTimer >= 1 && autoSnapRotation) {
            x = MathUtil::Lerp(x, 0, dt * 2.5f);
            y = MathUtil::Lerp(y, 0, dt * 2.5f);
        }
    }
    y = ClampAngle(y, yMinLimit, yMaxLimit);
    x = ClampAngle(x, xMinLimit, xMaxLimit);
    if (const Object* point = Viewpoint())
        transform().SetPositionAndRotation(point->transform().position(),
                                           point->transform().rotation() * Quaternion::Euler(y, x, 0));
}

float PlayerCameraNew::ClampAngle(float angle, float min, float max) {
    // Folding before clamping makes 370 count as 10; clamped directly to -60..60 it would end up
    // at 60.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return MathUtil::Clamp(angle, min, max);
}
