#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/ParticleEmitter.h"
#include "vehicles/ControlMode.h"
#include "vehicles/VehicleLamp.h"

class Rigidbody;

// The player's auto-rickshaw: its own engine-speed model with a torque-efficiency curve, a
// gearbox with reverse (gear 0) and neutral, a tyre-slip model that loosens the tyres when
// braking, drifting or crashing, the refillable nitro ("power shift"), lamps, three-layer engine
// sound and surface-dependent dust. Input comes from the keyboard (`simple`) or, once the
// player's VehicleCamera has found it, from the on-screen pedals and the tilt (`touch`).
//
// `speed` is the body's speed in m/s × 2.7; every speed threshold below uses that unit.
class VehicleControl : public Component {
public:
    static constexpr float kSpeedUnitsPerMetrePerSecond = 2.7f;  // the unit of `speed`
    static constexpr float kDriftSlipLimit = 0.35f;  // m/s of rear sideways slip that counts as drifting

    // ---- vehicle data records (fields in the order the vehicle data lists them) ----
    struct ConnectWheel {
        bool frontWheelDrive = false;
        Ref<Object> frontRight;  // visual wheel nodes, children of the vehicle
        Ref<Object> frontLeft;
        bool backWheelDrive = true;
        Ref<Object> backRight;
        Ref<Object> backLeft;
    };
    struct WheelSetting {
        float Radius = 0.4f;     // m
        float Weight = 1000;     // wheel mass, kg
        float Distance = 0.2f;   // suspension travel, m
    };
    struct CarWheels {
        ConnectWheel wheels;
        WheelSetting setting;
    };
    struct CarLights {
        std::vector<Ref<VehicleLamp>> brakeLights;
        std::vector<Ref<VehicleLamp>> reverseLights;
    };
    struct CarSounds {
        Ref<AudioSource> IdleEngine;
        Ref<AudioSource> LowEngine;
        Ref<AudioSource> HighEngine;
        Ref<AudioSource> nitro;
        Ref<AudioSource> switchGear;
    };
    struct CarParticles {
        Ref<Object> brakeParticlePerfab;     // dust template (an object with a ParticleEmitter); optional
        Ref<ParticleEmitter> shiftParticle1; // nitro flames; optional
        Ref<ParticleEmitter> shiftParticle2;
        std::array<Ref<Object>, 4> wheelParticle;  // carried
        Ref<Object> BoostEffect;             // shown while burning; optional
    };
    // One kind of ground, recognised by the tag of the collider a wheel touches.
    struct HitGround {
        std::string tag = "street";
        bool grounded = false;  // loose ground: raises dust and charges the nitro when drifting
        std::shared_ptr<AudioClip> brakeSound;
        std::shared_ptr<AudioClip> groundSound;
        Color brakeColor = Color{0.8f, 0.7f, 0.55f};  // dust colour
    };
    struct CarSetting {
        bool showNormalGizmos = false;       // editor only
        Ref<Object> carSteer;                // cockpit steering wheel (handlebar); optional
        std::vector<HitGround> hitGround;
        std::vector<Ref<Object>> cameraSwitchView;  // camera mounts
        float springs = 25000;               // suspension spring, N/m
        float dampers = 1500;                // suspension damper, N·s/m
        float carPower = 120;                // engine torque factor
        float shiftPower = 150;              // the same while the nitro burns
        float brakePower = 8000;             // brake torque per wheel, N·m
        Vector3 shiftCentre{0, -0.8f, 0};    // centre of mass, vehicle frame, m
        float maxSteerAngle = 25;            // degrees
        float shiftDownRPM = 1500;
        float shiftUpRPM = 2500;
        float idleRPM = 500;
        float stiffness = 2;                 // tyre grip factor (divided by the slip)
        bool automaticGear = true;
        std::vector<float> gears{-10, 9, 6, 4.5f, 3, 2.5f};  // ratio per gear, index 0 reverse
        float LimitBackwardSpeed = 60;       // speed units
        float LimitForwardSpeed = 220;       // speed units
    };
    // A wheel as the model drives it.
    struct WheelComponent {
        Ref<Object> wheel;              // visual node
        Ref<WheelCollider> collider;    // its physics wheel
        Vector3 startPos;               // rest local position of the physics wheel's node
        float rotation = 0;             // spin angle, degrees
        float rotation2 = 0;            // displayed steer angle, degrees
        float maxSteer = 0;             // degrees
        bool drive = false;
        float pos_y = 0;                // highest local height of the visual wheel
    };

    // ---- fields, in declared order ----
    ControlMode controlMode = ControlMode::simple;
    bool activeControl = false;   // input is read only while true
    CarWheels carWheels;
    CarLights carLights;
    CarSounds carSounds;
    CarParticles carParticles;
    CarSetting carSetting;
    float steer = 0;              // -1..1
    float accel = 0;              // -1..1, negative = brake / reverse
    bool brake = false;           // handbrake
    bool shifmotor = false;       // nitro armed: a burn may start
    float curTorque = 100;        // carPower, or shiftPower while burning
    float powerShift = 100;       // nitro fuel being burnt, 0..100
    bool shift = false;           // nitro requested
    float torque = 100;           // carried, not used
    float speed = 0;              // m/s × 2.7
    float lastSpeed = -10;        // speed of the previous physics step
    bool shifting = false;        // carried, not used
    std::array<float, 22> efficiencyTable{0.6f, 0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f, 1.0f, 1.0f, 0.95f, 0.8f,
                                          0.7f, 0.6f,  0.5f, 0.45f, 0.4f, 0.36f, 0.33f, 0.3f, 0.2f, 0.1f, 0.05f};
    float efficiencyTableStep = 250;  // engine rpm per band
    float Pitch = 0;              // engine sound pitch
    float PitchDelay = 0;         // Pitch of the previous step
    float shiftTime = 0;          // gear-change sound hold, counts down
    float shiftDelay = 0;         // game time before which no gear change is accepted, s
    int currentGear = 0;          // index into carSetting.gears; 0 is reverse
    bool NeutralGear = true;
    float motorRPM = 0;
    bool Backward = false;        // (nearly) stopped or reversing
    float accelFwd = 0;           // written by the on-screen pedal, 0..1
    float accelBack = 0;          // written by the on-screen brake pedal, -1..0
    float steerAmount = 0;        // last tilt reading, g
    float wantedRPM = 0;          // what the throttle asks for
    float w_rotate = 0;           // wheel spin angle held while braking, degrees
    float slip = 0;               // tyre looseness from the driving state
    float slip2 = 0;              // tyre looseness from collisions, 0..10, decays
    std::array<Ref<Object>, 4> Particle;  // per-wheel dust emitters, created on demand
    Vector3 steerCurAngle;        // rest angles of the cockpit steering wheel
    Ref<Rigidbody> myRigidbody;
    std::array<WheelComponent, 4> wheels;  // front right, front left, back right, back left
    float PowerShiftValue = 0;    // nitro tank, 0..100
    Ref<ParticleEmitter> BoosterLinesEffect;    // restarted when a burn begins; optional
    Ref<ParticleEmitter> BoosterCollectEffect;  // played on a nitro pickup; optional
    float sideWaysSlipValue = 0;  // |sideways slip| of the last grounded wheel examined
    float rearLeftSlip = 0;       // |sideways slip| of the rear-left wheel, m/s; 0 in the air

    // Suffix of the physics wheels' node names (the visual wheel's name + this).
    static constexpr const char* kWheelColliderSuffix = "_WheelCollider";

    VehicleControl();

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;

    void ShiftUp();
    void ShiftDown();
    // Throttle 0, gear 0 and no motor torque.
    void stopMovement();

private:
    bool AnyAxleDriven() const;
    void ReadInput();
    void AutomaticGearbox();
    void ReversePedal();
    void UpdateLamps();
    void UpdateWheel(int index, WheelComponent& w);
    void UpdateTyreState(int index, WheelComponent& w, WheelCollider& col);
    void UpdateFriction(WheelCollider& col) const;
    void UpdatePowerShift();
    void UpdateGroundContact(int index, WheelComponent& w, WheelCollider& col);
    void UpdateMotor(WheelCollider& col);
    void UpdateSteering(WheelComponent& w, WheelCollider& col) const;
    void UpdateEngineSpeed();
    void UpdateEngineSound();
    Object* DustFor(int index, WheelComponent& w);
    static void SetDust(Object* dust, bool on);

    float targetTorque_ = 0;      // T of the engine model, N·m: the driven wheels take it next step
    bool boostVisible_ = false;   // BoostEffect shown last step
};
