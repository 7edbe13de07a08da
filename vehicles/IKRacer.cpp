/*
 * Holds the figure on its seat every frame and eases its look target sideways by the steering
 * input of the Car_Controller that Start finds on the vehicle's root.
 */
#include "vehicles/IKRacer.h"

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "vehicles/Car_Controller.h"

void IKRacer::Start() {
    car_controller = transform().root()->gameObject().GetComponent<Car_Controller>();
    if (driverLookTarget) initialDriverLookX = driverLookTarget->transform().localPosition().x;
}

void IKRacer::Update() {
    transform().SetLocalPosition(seatPosition);
    if (car_controller) steer = car_controller->steerInput;
    if (!driverLookTarget) return;
    Transform& look = driverLookTarget->transform();
    const Vector3 current = look.localPosition();
    // Full right steering aims 1 past the start x; a 0.02 s frame covers 6% of the remaining gap.
    look.SetLocalPosition(
        Vector3::Lerp(current, Vector3(initialDriverLookX + steer, current.y, current.z), Time::deltaTime() * 3));
}
