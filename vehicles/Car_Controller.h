#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Vector3.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

class Wheels;

// The computer racers' vehicle physics: four driver inputs and a nitro request become motor,
// brake and steer on four physics wheels, plus the controller's own forces on the body (boost,
// speed limiter, downforce, anti-roll bars, stabiliser, steering helper, slipstream, nitro). It
// also keeps the displayed speed and an automatic gear, the sounds and the visual wheels.
//
// The four physics wheels and the rigid body are required: without them the controller stays
// idle (only stopMovement acts).
//
// Speeds called "speed" here (currentSpeed, topSpeed, every limit) are in _speedUnit; the rigid
// body's are in m/s. Torques N·m, forces N, angles degrees.
class Car_Controller : public Component {
public:
    enum class Propulsion { RWD = 0, FWD = 1 };
    enum class SpeedUnit { MPH = 0, KPH = 1 };

    Car_Controller();

    // ---- vehicle data (fields in the vehicle data's order) ----
    Propulsion _propulsion = Propulsion::RWD;  // driven axle
    SpeedUnit _speedUnit = SpeedUnit::MPH;     // unit of currentSpeed and of every speed limit
    Ref<Object> FL_Wheel, FR_Wheel, RL_Wheel, RR_Wheel;  // visual wheels
    std::vector<Ref<Object>> wheeltransformList;         // FL, FR, RL, RR (filled at start)
    Ref<WheelCollider> FL_WheelPhysics, FR_WheelPhysics, RL_WheelPhysics, RR_WheelPhysics;
    std::vector<Ref<WheelCollider>> wheelPhysicsList;    // FL, FR, RL, RR (filled at start)
    std::vector<Ref<Wheels>> wheelsComponent;            // the physics wheels' Wheels, same order
    float engineTorque = 800;       // N·m per driven wheel at full throttle
    float brakeTorque = 2000;       // N·m per braked wheel at full brake
    float handbrakeTourque = 6000;  // N·m on each rear wheel at full handbrake
    float maxSteerAngle = 30;       // degrees at standstill
    float topSpeed = 150;           // speed; nitroTopSpeed while nitro burns
    float boost = 100;              // N forward while below the limit with throttle
    float currentSpeed = 0;         // speed, whole units
    float maxReverseSpeed = 75;     // speed limit while reversing
    float currentSteerAngle = 0;    // degrees available at the present speed
    float brakeForce = 15000;       // N backwards while braking forwards
    int numberOfGears = 6;
    int currentGear = 0;            // index into gearSpeeds
    std::vector<float> gearSpeeds;  // upshift speed of each gear (built at start)
    Ref<Rigidbody> rigid;           // the vehicle's body (found at start)
    Vector3 centerOfMass;           // local, applied at start
    float antiRollAmount = 8000;    // anti-roll bar stiffness, N per unit of travel difference
    float downforce = 50;           // N per m/s
    float steerHelper = 0.8f;       // 0 = off
    float traction = 0.5f;          // driven wheels' sideways stiffness = 1 + traction
    float forwardSlipLimit = 0.4f;  // m/s of forward slip above which a wheel skids
    float sidewaySlipLimit = 0.35f; // m/s of sideways slip above which a wheel skids (and drifts)
    Ref<AudioSource> engineAudioSource, nitroAudioSource;  // looping, optional
    std::shared_ptr<AudioClip> engineSound, nitroSound;
    std::vector<std::shared_ptr<AudioClip>> crashSounds;   // one picked at random per contact
    bool controllable = false;      // driving is applied only while true (set at the race start)
    bool reversing = false;         // the brake input drives the car backwards
    bool enableSlipstream = false;
    bool enableNitro = false;
    bool usingNitro = false;        // nitro requested by the driver
    bool onPenaltySurface = false;  // the rear-right wheel stands on a penalty surface
    Ref<Object> brakelightGroup;    // shown while braking, optional
    Ref<Object> steeringWheel;      // cockpit steering wheel, optional
    float speedLimit = 0;           // active limit: topSpeed or maxReverseSpeed
    Vector3 velocityDir;            // body velocity in the vehicle's frame, m/s (z = forward)
    float currentRotation = 0;      // yaw, degrees, at the last steering-helper step
    float topspeedCache = 0;        // the normal top speed, restored after nitro
    float slipstreamRayHeight = 0;  // m above the vehicle's origin
    float slipstreamRayLength = 20; // m
    float slipstreamStrength = 2.5f;    // m/s²
    float nitroStrength = 5;            // m/s²
    float addedNitroSpeed = 25;         // carried with the vehicle data; not read here
    float nitroRegenerationRate = 0.1f; // tank share per second while not in use
    float nitroDepletionRate = 0.25f;   // tank share per second while burning
    float nitroCapacity = 1.0f;         // tank, 0..1
    float nitroAddedSpeed = 20;         // speed added to the top speed while burning
    float nitroTopSpeed = 0;            // topSpeed + nitroAddedSpeed, fixed at start
    Ref<Object> nitroGroup;             // parent of the nitro flame emitters, optional
    Ref<Object> BoosterEffect;          // shown while nitro burns, optional

    // ---- driver inputs ----
    float motorInput = 0;      // throttle 0..1
    float brakeInput = 0;      // brake 0..1
    float steerInput = 0;      // -1 (left) .. 1
    float handbrakeInput = 0;  // 0..1

    float stability = 30;  // stabiliser look-ahead factor
    float speed = 10;      // stabiliser gain (the torque grows with its square)

    // Set once stopMovement has brought a finished racer to rest.
    bool stopped = false;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

    // Stops a racer that has finished (nothing otherwise).
    void stopMovement();

    // ---- the per-frame steps, in order ----
    void ShiftGears();
    void EngineSound();
    void WheelAllignment();
    void WheelSpin();
    void CheckForPenalty();
    void DriftController();
    void CalculateSpeed();

    // ---- the physics step's parts ----
    void Drive();
    void SpeedLimiter();
    void ApplyDownforce();
    void StabilizerBars();
    void Brake();
    void SteerHelper();
    void Traction();
    void Slipstream();
    void Nitro();

    // m/s to the speed unit. Miles per hour by the rounded factor 2.237 the speed limits are tuned with.
    float SpeedFactor() const { return _speedUnit == SpeedUnit::MPH ? 2.237f : MathUtil::MsToKmh; }

private:
    // All four physics wheels, the rigid body and the gear table are in place.
    bool ready() const;
    WheelCollider* wheel(int i) const { return wheelPhysicsList[static_cast<size_t>(i)].get(); }
    // Indices of the driven pair in wheelPhysicsList.
    int firstDriven() const { return _propulsion == Propulsion::FWD ? 0 : 2; }
    void SetDrivenMotorTorque(float torque);
    // Shows or hides an optional node, touching it only when it changes.
    static void Show(const Ref<Object>& node, bool shown);
};
