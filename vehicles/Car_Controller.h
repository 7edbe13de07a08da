#pragma once
#include "platform/core/Component.h"

// The computer racers' vehicle physics.
class Car_Controller : public Component {
public:
    Car_Controller() { DefineInvokable("stopMovement", &Car_Controller::stopMovement); }

    bool controllable = false;  // false until the race starts
    float currentSpeed = 0;     // km/h (or mph by the speed unit)

    // Brings the vehicle to rest and keeps it there.
    void stopMovement() { controllable = false; currentSpeed = 0; stopped = true; }
    bool stopped = false;
};
