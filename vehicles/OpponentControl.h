#pragma once
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Vector3.h"
#include "race/AiDifficulty.h"

class Car_Controller;
class Statistics;

// The computer driver of a racer's vehicle. Every physics step it steers at the racer's route
// target with a slow lateral wander, aims at a speed that drops in bends and while spinning,
// turns the speed error into throttle or brake, and writes the inputs into the Car_Controller.
// It pulls out to overtake a racer it bumps from behind, fires nitro at "NitroTrigger" zones,
// slows inside brake zones, and asks the race manager for a respawn when stuck.
class OpponentControl : public Component {
public:
    // Stored as its number; Custom keeps the vehicle data's own tuning. The name Meduim is the
    // one the tuning data uses; Medium is the same member. The race carries it, so it is the race's type.
    using AiDifficulty = ::AiDifficulty;
    enum class AiState { FollowingPath = 0, Overtaking = 1 };

    AiDifficulty difficulty = AiDifficulty::Meduim;
    AiState aiState = AiState::FollowingPath;
    Ref<Statistics> stats;               // the racer's statistics
    Ref<Car_Controller> car_controller;  // the vehicle driven
    // (No motorbike variant of the inputs is carried: the game's vehicles have none.)

    // ---- tuning (vehicle data; a difficulty preset overwrites both sensitivities,
    // accelerationWander and nitroProbability) ----
    float accelerationSensitivity = 1.0f;    // throttle per speed unit of shortfall
    float accelerationWander = 0.1f;         // share of the throttle that fluctuates
    float accelerationFluctationRate = 0.5f; // speed of the fluctuation (noise units per second)
    float brakeSensitivity = 1.0f;           // throttle per speed unit of excess (braking)
    float steerSensitivity = 0.01f;          // steering per degree of target angle
    float avoidanceSensitivity = 0.1f;       // carried, not consulted
    float maxWanderDistance = 3.0f;          // m, scaled by 0.1
    float wanderRate = 0.1f;                 // speed of the wander (noise units per second)
    float cautionSpeed = 0.3f;               // share of the top speed kept at full caution
    float overtakeStrength = 1.5f;           // m of lateral offset while overtaking
    float nitroProbability = 0.5f;           // chance of nitro at a nitro zone
    float cautionAngle = 45;                 // degrees at which caution is full
    float cautionAmount = 30;                // degrees of caution per rad/s of body spin
    float maxOvertakeTime = 5;               // s
    bool randomBehaviour = true;             // draw wanderRate and accelerationFluctationRate at start
    // Obstacle-sensor geometry, carried with the vehicle data; nothing is sensed.
    float forwardDistance = 18, forwardLateralDistance = 1.5f, sidewayDistance = 2.5f, angleDistance = 8,
          sensorHeight = 0;
    float respawnTime = 10;                  // s stuck before a respawn

    // ---- state ----
    Ref<Object> target;          // the route target (stats.target)
    Ref<Object> overtakeTarget;  // the racer being overtaken
    Vector3 offsetTargetPos;     // the point steered at, world
    Vector3 steerVector;         // that point in the vehicle's frame
    Vector3 lastStuckPos;        // carried, not used
    float newSteer = 0;          // steering this step, -1..1
    float avoidanceSteer = 0;    // stays 0 (nothing is sensed)
    float avoidOffset = 0;       // m of lateral offset while overtaking
    float randomValue = 0;       // this racer's noise row, 0..100 (drawn at creation)
    float requiredSpeed = 0;     // speed aimed at this step
    float aproachingAngle = 0;   // degrees between the route direction and the heading
    float spinningAngle = 0;     // body spin (rad/s) × cautionAmount
    float cautionRequired = 0;   // 0..1
    float throttleSensitvity = 0;  // gain chosen this step
    float throttle = 0;          // -1 (full brake) .. 1 (full throttle)
    float targetAngle = 0;       // degrees to the steering point, positive to the right
    float stuckTimer = 0;        // s spent at speed 3 or less
    float reverseTimer = 0;      // reverse manoeuvre clock, s
    float topSpeed = 0;          // top speed this step
    float currentSpeed = 0;      // the vehicle's currentSpeed
    float brakeSpeed = 50;       // top speed in a brake zone or when knocked out
    float overtakeCounter = 0;   // s into the current overtake
    bool overtakeNow = false;    // an overtake is running
    bool reverse = false;        // reverse manoeuvre (full brake, mirrored steering)
    bool somethingFront = false, somethingLeft = false, somethingRight = false;  // stay false
    bool brakezone = false;      // inside a brake zone

    // Applies a difficulty preset; Custom changes nothing (not even difficulty).
    void SetDifficulty(AiDifficulty d);
    // Draws this racer's wander and throttle fluctuation rates, when randomBehaviour is set.
    void RandomizeAIBehaviour();
    void EndOvertake();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void FindVehicle();
    Coroutine Overtake();
    Coroutine NitroBurst();
};
