#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

class Car_Controller;

// The driver figure inside a vehicle: sits on its seat and turns its head into the steering.
// The limb targets are kept for a humanoid pose; the engine has no limb solver yet, so only the
// seat and the look target move.
class IKRacer : public Component {
public:
    bool enableIK = true;
    Ref<Car_Controller> car_controller;  // on the vehicle's root, if any
    Ref<Object> rightHandTarget, leftHandTarget, leftFootTarget, rightFootTarget;  // limb pins
    Ref<Object> driverLookTarget;  // the node the head looks at, optional
    Vector3 seatPosition;          // the figure's local position, m
    float initialDriverLookX = 0;  // the look target's local x at start, m
    float steer = 0;               // the last steering input read, -1..1

    void Start() override;
    void Update() override;
};
