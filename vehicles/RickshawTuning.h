#pragma once
#include "platform/core/Vector3.h"
#include "vehicles/VehicleControl.h"

// The player's auto-rickshaw as built by BuildPlayerRickshaw: size, mass, wheel layout and the
// vehicle model's tuning. The defaults make a quick rickshaw (about 2.6 × 1.4 × 1.7 m, 300 kg,
// one front wheel carried by two physics wheels 0.2 m apart, rear-wheel drive). The vehicle's
// origin is on the ground under the middle of the body.
struct RickshawTuning {
    // ---- body ----
    float mass = 300;                      // kg
    float drag = 0.02f;                    // share of the velocity lost per second
    float angularDrag = 0.5f;              // the same for the spin
    Vector3 bodyCenter{0, 0.95f, 0};       // body collider centre, m
    Vector3 bodySize{1.3f, 1.1f, 2.5f};    // body collider edges (x wide, y tall, z long), m

    // ---- wheels (visual wheel centres, vehicle frame; the physics wheels hang below them) ----
    float frontAxleZ = 1.0f;               // m ahead of the origin
    float rearAxleZ = -0.8f;               // m
    float frontHalfGap = 0.1f;             // the front pair's distance from the middle, m (0.2 apart)
    float rearHalfTrack = 0.6f;            // m
    float wheelTop = 0.37f;                // height of a wheel centre at full compression, m

    // ---- tyres: the peak (extremum) values of the curves, in newtons ----
    float forwardExtremumValue = 6000;
    float sidewaysExtremumValue = 9000;

    VehicleControl::WheelSetting wheelSetting = DefaultWheels();
    VehicleControl::CarSetting carSetting = DefaultSetting();

    static VehicleControl::WheelSetting DefaultWheels() {
        VehicleControl::WheelSetting w;
        w.Radius = 0.27f;
        w.Weight = 20;     // kg: a light wheel, so the free front wheels spin up with the ground
        w.Distance = 0.2f;
        return w;
    }
    static VehicleControl::CarSetting DefaultSetting() {
        VehicleControl::CarSetting s;
        s.springs = 22000;
        s.dampers = 1800;
        // Torque factors for a light vehicle: more only spins the rear wheels up against the grip.
        s.carPower = 12;
        s.shiftPower = 16;
        s.brakePower = 2000;
        s.shiftCentre = {0, -0.3f, 0.05f};
        s.maxSteerAngle = 25;
        s.stiffness = 0.25f;  // grip for a 300 kg vehicle against the model's forces in newtons
        s.automaticGear = true;
        s.LimitBackwardSpeed = 40;
        s.LimitForwardSpeed = 125;
        // The tracks tag the road "street" and the loose ground beside it "Grass".
        VehicleControl::HitGround street;
        street.brakeColor = Color{0.55f, 0.55f, 0.55f};  // tyre smoke
        VehicleControl::HitGround verge;
        verge.tag = "Grass";
        verge.grounded = true;
        verge.brakeColor = Color{0.76f, 0.6f, 0.42f};  // ochre dust
        s.hitGround = {street, verge};
        return s;
    }
};
