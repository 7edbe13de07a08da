#pragma once
#include "platform/core/Vector3.h"
#include "vehicles/VehicleControl.h"

// The player's auto-rickshaw as built by BuildPlayerRickshaw: size, mass, wheel layout and the
// vehicle model's tuning (the values are content's: VehicleTuning::Rickshaw and the garage's
// vehicles). One front wheel is carried by two physics wheels close together; the vehicle's
// origin is on the ground under the middle of the body.
struct RickshawTuning {
    // ---- body ----
    float mass = 0;         // kg
    float drag = 0;         // share of the velocity lost per second
    float angularDrag = 0;  // the same for the spin
    Vector3 bodyCenter;     // body collider centre, m
    Vector3 bodySize;       // body collider edges (x wide, y tall, z long), m

    // ---- wheels (visual wheel centres, vehicle frame; the physics wheels hang below them) ----
    float frontAxleZ = 0;     // m ahead of the origin
    float rearAxleZ = 0;      // m (negative: behind it)
    float frontHalfGap = 0;   // the front pair's distance from the middle, m
    float rearHalfTrack = 0;  // m
    float wheelTop = 0;       // height of a wheel centre at full compression, m

    // ---- tyres: the peak (extremum) values of the curves, in newtons ----
    float forwardExtremumValue = 0;
    float sidewaysExtremumValue = 0;

    VehicleControl::WheelSetting wheelSetting;
    VehicleControl::CarSetting carSetting;
};
