#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "vehicles/ControlMode.h"

class Rigidbody;
class VehicleControl;

// The player's follow camera: here its input side. It finds the vehicle tagged "Player", switches
// it to touch control and relays the race screen's on-screen controls into it; it owns the race
// flags the vehicles obey. (The camera's motion is the race cameras' business.)
class VehicleCamera : public Component {
public:
    // Set when the player's race ends: every vehicle stops driving. Cleared by each new
    // VehicleControl (the start of a race).
    static inline bool raceCompleted = false;
    static inline Ref<VehicleCamera> instance;

    Ref<Object> target;                     // the vehicle followed; found by its "Player" tag
    Ref<VehicleControl> carScript;          // the player's vehicle model
    ControlMode controlMode = ControlMode::simple;  // set to touch at start
    float restTime = 0;                     // flip-reset cool-down, seconds, counts down
    bool RaceStarted = false;               // set when the countdown ends
    Ref<Rigidbody> carBody;                 // the target's rigid body
    std::vector<Ref<Object>> cameraSwitchView;  // the target's camera mounts
    int cameraMount = 0;                    // index into cameraSwitchView (C cycles it)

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

private:
    void FindTarget();
};
