#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/CameraBlurEffect.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "vehicles/ControlMode.h"

class Rigidbody;
class VehicleControl;

// The player's camera. Its input side finds the vehicle tagged "Player", switches it to touch
// control and relays the race screen's on-screen controls into it; it owns the race flags the
// vehicles obey. Its motion follows the vehicle from behind (or sits on one of the vehicle's
// alternative viewpoints), and it drives the dashboard gauges and the speed blur. Works in the
// ordinary per-frame step.
class VehicleCamera : public Component {
public:
    // The dashboard widgets; each one is optional.
    struct CarUIClass {
        Ref<Image> tachometerNeedle;
        Ref<Image> barShiftGUI;  // nitro being burnt, as a fill
        Ref<Text> speedText;
        Ref<Text> GearText;
    };

    // Set when the player's race ends: every vehicle stops driving. Cleared by each new
    // VehicleControl (the start of a race). False in every new runtime.
    static bool raceCompleted;
    static inline Ref<VehicleCamera> instance;

    // ---- input side ----
    Ref<Object> target;                     // the vehicle followed; found by its "Player" tag
    Ref<VehicleControl> carScript;          // the player's vehicle model, re-read every frame
    ControlMode controlMode = ControlMode::simple;  // set to touch at start
    float restTime = 0;                     // flip-reset cool-down, seconds, counts down
    bool RaceStarted = false;               // set when the countdown ends
    Ref<Rigidbody> myRigidbody;             // the target's rigid body

    // ---- follow view ----
    float smooth = 0.3f;                    // smoothing time of the follow angles, seconds
    float distance = 5;                     // wanted distance behind the look point, units
    float height = 1;                       // look point above the target, units
    float Angle = 20;                       // pitch added to the target's, degrees
    std::uint32_t lineOfSightMask = 0;      // layers that pull the camera in front of them
    float yVelocity = 0, xVelocity = 0;     // smoothing state of yaw and pitch, degrees per second

    // ---- alternative views ----
    std::vector<Ref<Object>> cameraSwitchView;  // the vehicle's viewpoints, from its settings
    int Switch = 0;                         // 0: the follow view; n >= 1: cameraSwitchView[n - 1]

    // ---- dashboard ----
    CarUIClass CarUI;
    int gearst = 0;                         // the vehicle's gear, read last
    float thisAngle = -150;                 // tachometer needle angle, degrees
    Ref<::CameraBlurEffect> CameraBlurEffect;  // the speed blur on this camera; optional

    // The flip reset's upward push in newtons for a vehicle of kRestReferenceMass; lighter and
    // heavier vehicles get a push in proportion, so every vehicle is lifted alike.
    static constexpr float kRestForce = 500000;
    static constexpr float kRestReferenceMass = 1500;  // kg

    void Awake() override;
    void Start() override;
    void Update() override;

    // ---- input relay (the race screen's on-screen controls) ----
    void CarAccelForward(float amount);
    void CarAccelBack(float amount);
    void CarSteer(float amount);  // overwritten by the tilt in touch mode
    void CarHandBrake(bool on);
    void CarShift(bool on);
    // Flip reset: allowed once restTime has run out.
    void RestCar();

    // Called by the race manager when the countdown ends.
    void startRace() { RaceStarted = true; }

    // The race screen's view button (and the C key): the next view, after the last the follow view.
    void CameraSwitch();

private:
    void FindTarget();
    void PlayerVehicleKeys();
    void UpdateGauges(const VehicleControl& car);
    void AlternativeView(const Object& view);
    void FollowView(const Object& followed);
};
