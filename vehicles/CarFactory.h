#pragma once
#include "platform/core/Vector3.h"
#include "vehicles/Car_Controller.h"
#include "vehicles/OpponentControl.h"

class Object;

// The tuning of one computer racer's vehicle (the values are content's: VehicleTuning::ComputerCar).
struct CarTuning {
    // ---- body ----
    float mass = 0;        // kg
    Vector3 bodySize;      // collider box, m
    Vector3 bodyCenter;    // collider box centre in the root's frame, m
    Vector3 centerOfMass;  // in the root's frame, m
    // ---- wheels ----
    float wheelRadius = 0;         // m
    float wheelWidth = 0;          // m, visual tyre only
    float track = 0;               // m between the left and right wheel centres
    float wheelbase = 0;           // m between the front and rear axles
    float wheelHeight = 0;         // m, wheel nodes above the root's origin
    float suspensionDistance = 0;  // m of travel
    // ---- controller ----
    Car_Controller::Propulsion propulsion{};
    float topSpeed = 0;         // mph
    float maxReverseSpeed = 0;  // mph
    float engineTorque = 0;     // N·m per driven wheel (the wheels' spin damping takes a share)
    float brakeTorque = 0;      // N·m per braked wheel
    float brakeForce = 0;       // N
    float maxSteerAngle = 0;    // degrees
    float boost = 0;            // N
    float downforce = 0;        // N per m/s
    float antiRollAmount = 0;   // N
    bool enableNitro = false;
    bool enableSlipstream = false;
    // ---- driver ----
    OpponentControl::AiDifficulty difficulty{};
    float steerSensitivity = 0;  // steering per degree to the target
    float cautionSpeed = 0;      // share of the top speed kept at full caution
    float cautionAngle = 0;      // degrees
};

// Puts a drivable computer-racer vehicle on root: Rigidbody, body BoxCollider, four
// WheelColliders with Wheels on child nodes "FL", "FR", "RL", "RR", visual wheels
// "FL_Visual" … "RR_Visual" (each with a tyre mesh), "BrakeLights" and a "Nitro" group with one
// flame emitter, the Car_Controller and the OpponentControl. Components already on root are
// reused and tuned. The race's Statistics and ProgressTracker are the caller's to add. Returns root.
Object& BuildComputerCar(Object& root, const CarTuning& tuning);
