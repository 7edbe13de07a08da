#pragma once
#include "platform/core/Vector3.h"
#include "vehicles/Car_Controller.h"
#include "vehicles/OpponentControl.h"

class Object;

// The tuning of one computer racer's vehicle. The defaults make a quick small city car.
struct CarTuning {
    // ---- body ----
    float mass = 1000;                       // kg
    Vector3 bodySize{1.6f, 1.2f, 3.6f};      // collider box, m
    Vector3 bodyCenter{0, 0.75f, 0};         // collider box centre in the root's frame, m
    Vector3 centerOfMass{0, 0.35f, 0.05f};   // low, for a car that does not roll over in bends
    // ---- wheels ----
    float wheelRadius = 0.36f;       // m
    float wheelWidth = 0.2f;         // m, visual tyre only
    float track = 1.45f;             // m between the left and right wheel centres
    float wheelbase = 2.4f;          // m between the front and rear axles
    float wheelHeight = 0.45f;       // m, wheel nodes above the root's origin
    float suspensionDistance = 0.2f; // m of travel
    // ---- controller ----
    Car_Controller::Propulsion propulsion = Car_Controller::Propulsion::FWD;
    float topSpeed = 70;          // mph
    float maxReverseSpeed = 20;   // mph
    float engineTorque = 1000;    // N·m per driven wheel (the wheels' spin damping takes a share)
    float brakeTorque = 1500;     // N·m per braked wheel
    float brakeForce = 6000;      // N
    float maxSteerAngle = 32;     // degrees
    float boost = 300;            // N
    float downforce = 40;         // N per m/s
    float antiRollAmount = 6000;  // N
    bool enableNitro = true;
    bool enableSlipstream = true;
    // ---- driver ----
    OpponentControl::AiDifficulty difficulty = OpponentControl::AiDifficulty::Meduim;
    float steerSensitivity = 0.03f;   // steering per degree to the target
    float cautionSpeed = 0.45f;       // share of the top speed kept at full caution
    float cautionAngle = 50;          // degrees
};

// Puts a drivable computer-racer vehicle on root: Rigidbody, body BoxCollider, four
// WheelColliders with Wheels on child nodes "FL", "FR", "RL", "RR", visual wheels
// "FL_Visual" … "RR_Visual" (each with a tyre mesh), "BrakeLights" and a "Nitro" group with one
// flame emitter, the Car_Controller and the OpponentControl. Components already on root are
// reused and tuned. The race's Statistics and ProgressTracker are the caller's to add. Returns root.
Object& BuildComputerCar(Object& root, const CarTuning& tuning = {});
