/*
 * Simulates a car on four wheel colliders. Start caches the wheels and derives gears and limits;
 * Update handles gears, sound, wheel visuals and effects and measures currentSpeed; FixedUpdate
 * applies the forces. The motor, brake, steer, handbrake and nitro inputs are only read here and
 * must be set from outside. Values pass between steps: Drive uses the velocityDir of the previous
 * physics step and the currentSpeed of the last frame, and sets the speedLimit that SpeedLimiter
 * enforces. Once the race is completed, only stopMovement still runs.
 */
#include "vehicles/Car_Controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleEmitter.h"
#include "race/DriftPointController.h"
#include "race/Korvani_RaceManager.h"
#include "race/Statistics.h"
#include "vehicles/OpponentControl.h"
#include "vehicles/SoundManager.h"
#include "vehicles/VehicleCamera.h"
#include "vehicles/Wheels.h"

namespace {
// Indices into the wheel lists. Left and right of an axle must stay neighbours, left first: the
// driven pair is taken as firstDriven() and the next one, and StabilizerBars steps through the
// list two at a time.
constexpr int FL = 0, FR = 1, RL = 2, RR = 3;
// m/s² at which speed above the limit bleeds off (about 1 g): the end of a nitro burn drops the
// limit by some 9 m/s, which taken in one step would be a jolt of some 50 g.
constexpr float kOverspeedBleed = 10;
}

Car_Controller::Car_Controller() { DefineInvokable("stopMovement", &Car_Controller::stopMovement); }

// Guards Update and FixedUpdate, whose helpers use the body, wheels and gears without checks of
// their own. A car that lacks a wheel collider therefore does nothing at all.
bool Car_Controller::ready() const {
    if (!rigid || wheelPhysicsList.size() != 4 || gearSpeeds.empty()) return false;
    for (const auto& w : wheelPhysicsList)
        if (!w) return false;
    return true;
}

// Accepts an unset node, so optional parts need no check at the call, and calls SetActive only on
// a real change, as some callers run every physics step.
void Car_Controller::Show(const Ref<Object>& node, bool shown) {
    if (node && node->activeSelf() != shown) node->SetActive(shown);
}

// ---------------------------------------------------------------------------------------------
// Start-up
void Car_Controller::Start() {
    Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();

    // 1. Rigid body.
    rigid = GetComponent<Rigidbody>();
    if (rigid) {
        rigid->SetCenterOfMass(centerOfMass);
        rigid->SetDrag(0.01f);
        rigid->SetAngularDrag(0);
    }

    // 2. Wheels.
    wheeltransformList = {FL_Wheel, FR_Wheel, RL_Wheel, RR_Wheel};
    wheelPhysicsList = {FL_WheelPhysics, FR_WheelPhysics, RL_WheelPhysics, RR_WheelPhysics};
    wheelsComponent.clear();
    for (const auto& physics : wheelPhysicsList) {
        // A missing collider still gets an entry, so the indices here match those of
        // wheelPhysicsList.
        wheelsComponent.push_back(physics ? physics->GetComponent<Wheels>() : nullptr);
        if (wheelsComponent.back()) wheelsComponent.back()->SetupWheelPhysics(50, 55000, 4000);
    }
    if (manager && manager->_raceType == Korvani_RaceManager::RaceType::Drift) {
        // With 0, SteerHelper no longer swings the velocity round with the body, and Traction
        // leaves the sideways stiffness at 1, so the car can slide.
        steerHelper = 0;
        traction = 0;
        if (_propulsion == Propulsion::FWD) {
            _propulsion = Propulsion::RWD;
            Log::Warning("Setting propulsion to RWD for the drift race");
        }
    }

    // 3. Gears. The last upshift speed lies out of reach, so the top gear is never left upwards.
    gearSpeeds.assign(static_cast<size_t>(std::max(numberOfGears, 1)), 0.0f);
    // Entry i is the speed at which gear i shifts up. With a top speed of 100 and 5 gears this
    // gives 0, 20, 40, 60, 80, and the next line turns the last into 160.
    for (int i = 0; i < numberOfGears; ++i) gearSpeeds[static_cast<size_t>(i)] = topSpeed * i / numberOfGears;
    gearSpeeds.back() = topSpeed + 60;
    // Starts high on purpose: the downshift rule brings it to the right gear within a few frames.
    currentGear = std::min(5, static_cast<int>(gearSpeeds.size()) - 1);

    // 4. Audio.
    if (engineAudioSource) {
        engineAudioSource->clip = engineSound;
        engineAudioSource->loop = true;
        engineAudioSource->spatialBlend = 1;
        engineAudioSource->minDistance = 3;
        engineAudioSource->Play();
    }
    if (nitroAudioSource) {
        nitroAudioSource->clip = nitroSound;
        nitroAudioSource->loop = true;
        nitroAudioSource->spatialBlend = 1;
        nitroAudioSource->minDistance = 3;
    }

    // 5. Misc.
    topspeedCache = speedLimit = topSpeed;
    // Fixed once here: a later change to topSpeed alters neither this nor topspeedCache.
    nitroTopSpeed = nitroAddedSpeed + topSpeed;
    Show(brakelightGroup, false);
    // The group is shown but its emitters are silenced, because Nitro() emits the particles
    // itself.
    if (nitroGroup) {
        Show(nitroGroup, true);
        for (Transform* child : nitroGroup->transform().children())
            if (auto* emitter = child->gameObject().GetComponent<ParticleEmitter>()) emitter->emissionEnabled = false;
    }
    // Vehicles hold still until the race starts them.
    if (controllable && manager) controllable = false;
}

// ---------------------------------------------------------------------------------------------
// Every frame
void Car_Controller::Update() {
    if (VehicleCamera::raceCompleted) {
        stopMovement();
        return;
    }
    if (!ready()) return;
    ShiftGears();
    EngineSound();
    WheelAllignment();
    WheelSpin();
    // Has to come before DriftController, which hands onPenaltySurface on to the scorer.
    // CalculateSpeed comes last, so gears and engine sound work with the previous frame's speed.
    CheckForPenalty();
    DriftController();
    CalculateSpeed();
}

// Moves at most one gear up per frame. With shift speeds 0, 20, 40, 60, 160, gear 2 is left
// upwards at 40 and downwards below 20. A gear just entered at its predecessor's shift speed fails
// the downshift test, so the two rules do not fight. The wheel must turn forwards to shift up,
// which keeps a reversing car in low gear.
void Car_Controller::ShiftGears() {
    const int top = static_cast<int>(gearSpeeds.size()) - 1;
    if (currentGear < top && currentSpeed >= gearSpeeds[static_cast<size_t>(currentGear)] && wheel(FL)->rpm() > 0)
        ++currentGear;
    if (currentGear > 0 && currentSpeed < gearSpeeds[static_cast<size_t>(currentGear - 1)]) --currentGear;
}

void Car_Controller::EngineSound() {
    if (!engineAudioSource) return;
    const float shiftSpeed = gearSpeeds[static_cast<size_t>(currentGear)];
    // Pitch climbs from 1 towards 2 as the shift speed nears: 45 in a gear that shifts at 60 gives
    // 1.75. The lowest gear shifts at 0, hence the guard against dividing by it. Moving by 0.05 a
    // frame smooths the drop at a gear change.
    const float pitch = shiftSpeed > 0 ? currentSpeed / shiftSpeed + 1 : 1;
    engineAudioSource->pitch = MathUtil::MoveTowards(engineAudioSource->pitch, pitch, 0.05f);
    engineAudioSource->volume = MathUtil::MoveTowards(engineAudioSource->volume, std::fabs(motorInput) + 0.75f, 0.05f);
}

void Car_Controller::WheelAllignment() {
    for (int i = 0; i < 4; ++i) {
        const Ref<Object>& visual = wheeltransformList[static_cast<size_t>(i)];
        if (!visual) continue;
        Vector3 position;
        Quaternion rotation;
        wheel(i)->GetWorldPose(position, rotation);
        visual->transform().SetPositionAndRotation(position, rotation);
    }
}

void Car_Controller::WheelSpin() {
    for (int i = 0; i < 4; ++i) {
        Wheels* effects = wheelsComponent[static_cast<size_t>(i)].get();
        if (!effects) continue;
        WheelHit hit;
        wheel(i)->GetGroundHit(hit);
        effects->shouldEmit =
            std::fabs(hit.forwardSlip) >= forwardSlipLimit || std::fabs(hit.sidewaysSlip) >= sidewaySlipLimit;
    }
}

void Car_Controller::CheckForPenalty() {
    // The rear right wheel stands for the whole car.
    const Wheels* rearRight = wheelsComponent[RR].get();
    onPenaltySurface = rearRight && rearRight->wheelOnPenaltySurface;
}

// A drift race's scorer counts the slide of the rear-left wheel (and nothing off the track).
void Car_Controller::DriftController() {
    DriftPointController* drift = GetComponent<DriftPointController>();
    if (!drift) return;
    WheelHit hit;
    wheel(RL)->GetGroundHit(hit);
    drift->drifting = std::fabs(hit.sidewaysSlip) > sidewaySlipLimit;
    drift->onPenaltySurface = onPenaltySurface;
}

void Car_Controller::CalculateSpeed() {
    // Rounded to a whole number and without direction. With a limit of 60, a speed of 60.4 reads
    // as 60 and is not over it, and reversing gives a positive speed, so the reverse limit can be
    // compared in the same way.
    currentSpeed = static_cast<float>(MathUtil::RoundToInt(rigid->velocity().magnitude() * SpeedFactor()));
}

// ---------------------------------------------------------------------------------------------
// Every physics step
void Car_Controller::FixedUpdate() {
    if (VehicleCamera::raceCompleted || !ready()) return;
    // Drive must run before SpeedLimiter: it sets the limit and the motor torque, which the
    // limiter then clears if the car is too fast.
    Drive();
    SpeedLimiter();
    ApplyDownforce();
    StabilizerBars();
    velocityDir = transform().InverseTransformDirection(rigid->velocity());

    // Stabiliser: turn the body's predicted up axis back towards the world's up.
    const Vector3 w = rigid->angularVelocity();
    // Without rotation there is no axis to turn about.
    if (w.sqrMagnitude() > 0) {
        // An angle in degrees; 57.29578 converts from radians. `speed` is a separate setting, not
        // currentSpeed: it shortens the prediction here and, squared, scales the torque below.
        // Turning at 1 rad/s with stability 0.3 and speed 2 predicts 57.3 * 0.3 / 2 = 8.6 degrees.
        // The cross product vanishes when the predicted axis is upright, and it has no part about
        // the world's up, so steering is not resisted.
        const float lookAhead = w.magnitude() * 57.29578f * stability / speed;
        const Vector3 predictedUp = Quaternion::AngleAxis(lookAhead, w) * transform().up();
        rigid->AddTorque(Vector3::Cross(predictedUp, Vector3::up()) * speed * speed);
    }
}

void Car_Controller::SetDrivenMotorTorque(float torque) {
    wheel(firstDriven())->motorTorque = torque;
    wheel(firstDriven() + 1)->motorTorque = torque;
}

void Car_Controller::Drive() {
    // Leaves the wheels' torques and steering as last set; the limiter, downforce and stabilisers
    // in FixedUpdate still act.
    if (!controllable) return;

    // 1. Motor: not renewed above the limit (the limiter clears it).
    if (!(speedLimit < currentSpeed))
        SetDrivenMotorTorque(reversing ? -(engineTorque * brakeInput) : engineTorque * motorInput);

    // 2.
    Brake();
    SteerHelper();
    Traction();

    // 3. Steering: the available angle halves at twice the top speed.
    currentSteerAngle = MathUtil::Lerp(maxSteerAngle, maxSteerAngle * 0.5f, currentSpeed / (2 * topSpeed));
    // With a max angle of 40 and a top speed of 100, a speed of 50 is a quarter of the way to the
    // halved angle, so full input steers 35 degrees.
    const float steer = MathUtil::Clamp(currentSteerAngle * steerInput, -maxSteerAngle, maxSteerAngle);
    wheel(FL)->steerAngle = steer;
    wheel(FR)->steerAngle = steer;

    // 4. Braking from (almost) standstill or while rolling back drives backwards.
    reversing = brakeInput > 0 && velocityDir.z <= 0.01f;
    // Takes effect in stages: the motor torque above was set with the previous `reversing`, so a
    // change of direction drives the wheels from the next step. Nitro() changes topSpeed further
    // down, so its higher limit also counts from the next step.
    speedLimit = reversing ? maxReverseSpeed : topSpeed;

    // 5. Cockpit wheel.
    if (steeringWheel) {
        // The cockpit wheel turns twice as far as the road wheels and the other way about its own
        // axis: 30 degrees of steering become -60. The Slerp lets it follow smoothly instead of
        // jumping.
        const Quaternion turned = transform().rotation() * Quaternion::Euler(10, 0, wheel(FL)->steerAngle * -2);
        steeringWheel->transform().SetRotation(
            Quaternion::Slerp(steeringWheel->transform().rotation(), turned, 5 * Time::deltaTime()));
    }

    // 6. Boost.
    if (currentSpeed < speedLimit && motorInput > 0) rigid->AddForce(transform().forward() * boost);

    // 7.
    if (enableSlipstream) Slipstream();
    if (enableNitro) Nitro();
}

// Runs after the motor torque is set, because braking has to clear it on the driven wheels. While
// `reversing` holds, the brake input is the throttle, so the service brake must stay off.
void Car_Controller::Brake() {
    // 1. Service brake; a pulled handbrake (0.1 or more) takes over.
    if (!reversing && brakeInput > 0 && handbrakeInput < 0.1f) {
        // The force on the body does not depend on how far the pedal is pressed; only the wheel
        // torque below scales with brakeInput.
        rigid->AddForce(-transform().forward() * brakeForce);
        for (int i = 0; i < 4; ++i) {
            const bool driven = i == firstDriven() || i == firstDriven() + 1;
            // The undriven pair is released, so a handbrake let go under braking lets go.
            wheel(i)->brakeTorque = driven ? brakeTorque * brakeInput : 0;
            if (driven) wheel(i)->motorTorque = 0;
        }
    } else {
        // Brake torque stays on a wheel until it is rewritten, so it is cleared here or the car
        // would go on braking after the pedal is released.
        for (int i = 0; i < 4; ++i) wheel(i)->brakeTorque = 0;
    }

    // 2. Handbrake on the rear wheels.
    if (handbrakeInput > 0) {
        // Comes after the service brake, which writes all four wheels and would otherwise wipe
        // this out. A light pull below 0.1 leaves the service brake on but still replaces its
        // torque on the rear wheels.
        wheel(RL)->brakeTorque = handbrakeInput * handbrakeTourque;
        wheel(RR)->brakeTorque = handbrakeInput * handbrakeTourque;
    }

    // 3. Coasting drag.
    if (motorInput == 0 && brakeInput == 0 && rigid->velocity().magnitude() > 1)
        rigid->AddForce(velocityDir.z >= 0.01f ? -transform().forward() * 250 : transform().forward() * 250);

    // 4. Brake lights.
    Show(brakelightGroup, brakeInput > 0.3f);
}

void Car_Controller::SteerHelper() {
    for (int i = 0; i < 4; ++i) {
        WheelHit hit;
        wheel(i)->GetGroundHit(hit);
        // currentRotation keeps its value during a jump, so on landing the difference covers the
        // whole flight; the limit of 10 degrees below drops it if it is large.
        if (hit.normal == Vector3::zero()) return;  // a wheel in the air
    }
    const float y = transform().eulerAngles().y;
    // A jump of 10 degrees or more is a wrap round 0/360 or a teleport, not a turn.
    if (std::fabs(currentRotation - y) < 10) {
        // Swings the velocity part of the way after the body, for more grip than the tyres alone
        // give: a turn of 2 degrees with steerHelper 0.5 moves it by 0.5 degrees.
        const float turnAdjust = (y - currentRotation) * steerHelper * 0.5f;
        rigid->SetVelocity(Quaternion::AngleAxis(turnAdjust, Vector3::up()) * rigid->velocity());
    }
    currentRotation = y;
}

void Car_Controller::Traction() {
    // The first driven wheel's curve is copied to both, so the pair always grips alike; the
    // undriven wheels keep their own. Setting the stiffness outright, not adding to it, keeps it
    // from growing with each step.
    WheelFrictionCurve curve = wheel(firstDriven())->sidewaysFriction;
    curve.stiffness = traction + 1;
    wheel(firstDriven())->sidewaysFriction = curve;
    wheel(firstDriven() + 1)->sidewaysFriction = curve;
}

void Car_Controller::Slipstream() {
    // The ray starts inside the car's own body, which the physics may report as the first hit:
    // what counts is the nearest thing that is not this car.
    const Vector3 origin = transform().position() + transform().up() * slipstreamRayHeight;
    const Transform* self = transform().root();
    // The loop ends at the first hit that is not this car, so it counts on the hits being ordered
    // nearest first.
    for (const RaycastHit& hit : Physics::RaycastAll(origin, transform().forward(), slipstreamRayLength)) {
        if (!hit.collider || hit.collider->transform().root() == self) continue;
        if (hit.collider->gameObject().layer() == Layers::IgnoreCollision) return;
        // Anything without Statistics, such as a wall, gives no tow and also hides a racer behind
        // it.
        if (!hit.collider->transform().root()->gameObject().GetComponent<Statistics>()) return;
        if (currentSpeed > 40 && motorInput > 0)
            rigid->AddForce(transform().forward() * slipstreamStrength, ForceMode::Acceleration);
        return;
    }
}

// Burning needs the request, a charge and throttle together. The tank runs from 0 to 1: at a
// depletion rate of 0.2 a full one lasts 5 seconds.
void Car_Controller::Nitro() {
    const float dt = Time::fixedDeltaTime();
    if (usingNitro && nitroCapacity > 0 && motorInput > 0) {
        topSpeed = nitroTopSpeed;
        nitroCapacity = MathUtil::MoveTowards(nitroCapacity, 0, nitroDepletionRate * dt);
        rigid->AddForce(transform().forward() * nitroStrength, ForceMode::Acceleration);
        if (nitroAudioSource) {
            if (!nitroAudioSource->isPlaying()) nitroAudioSource->Play();
            nitroAudioSource->volume = MathUtil::Lerp(nitroAudioSource->volume, 1, 2 * dt);
            nitroAudioSource->pitch = MathUtil::Lerp(nitroAudioSource->pitch, 1.5f, 2 * dt);
        }
        if (nitroGroup)
            for (Transform* child : nitroGroup->transform().children())
                if (auto* emitter = child->gameObject().GetComponent<ParticleEmitter>()) emitter->Emit(1);
        Show(BoosterEffect, true);
    } else {
        if (nitroAudioSource) {
            nitroAudioSource->volume = MathUtil::Lerp(nitroAudioSource->volume, 0, 2 * dt);
            nitroAudioSource->pitch = MathUtil::Lerp(nitroAudioSource->pitch, 1, 2 * dt);
        }
        // Written on every step without a burn, so a lasting change to topSpeed must also go into
        // topspeedCache or it is undone here. This drop also puts the car above its limit after a
        // burn, and SpeedLimiter then bleeds off the excess.
        topSpeed = topspeedCache;
        Show(BoosterEffect, false);
        // Holding the request with an empty tank (or without throttle) does not refill it.
        if (!usingNitro && nitroRegenerationRate > 0)
            nitroCapacity = MathUtil::MoveTowards(nitroCapacity, 1, nitroRegenerationRate * dt);
    }
}

void Car_Controller::SpeedLimiter() {
    if (!(speedLimit < currentSpeed)) return;
    const Vector3 velocity = rigid->velocity();
    const float now = velocity.magnitude();
    // The limit is converted to m/s and approached by 10 m/s² at most. With a limit of 50 m/s and
    // steps of 0.02 s, 54 becomes 53.8, and 50.1 becomes 50.
    const float bled = std::max(speedLimit / SpeedFactor(), now - kOverspeedBleed * Time::fixedDeltaTime());
    // currentSpeed dates from the last frame, so the car may already be slower than the limit,
    // after a crash for instance; the min keeps this line from speeding it up again.
    rigid->SetVelocity(velocity.normalized() * std::min(now, bled));
    SetDrivenMotorTorque(0);
}

void Car_Controller::ApplyDownforce() {
    // Pushes along the car's own down axis, harder with speed, so it presses the car to a banked
    // road as well.
    rigid->AddForce(-transform().up() * downforce * rigid->velocity().magnitude());
}

void Car_Controller::StabilizerBars() {
    bool grounded[4];
    // Front axle at 0, rear axle at 2.
    for (int axle = 0; axle < 4; axle += 2) {
        float travel[2];
        WheelHit hits[2];
        for (int side = 0; side < 2; ++side) {
            WheelCollider* w = wheel(axle + side);
            grounded[axle + side] = w->GetGroundHit(hits[side]);
            const float localY = w->transform().InverseTransformPoint(hits[side].point).y - w->center.y;
            // Travel is 0 with the spring fully pressed in and 1 with it fully out. With radius
            // 0.3 and suspension distance 0.2, a contact 0.4 below the centre gives (0.4 - 0.3) /
            // 0.2 = 0.5. A wheel in the air counts as fully out.
            travel[side] = grounded[axle + side] ? (-localY - w->radius) / w->suspensionDistance : 1.0f;
        }
        // Works against body roll: with travel 0.2 on the left, 0.7 on the right and an amount of
        // 5000, antiRoll is -2500, so the pressed left side is pushed up by 2500 and the right
        // side pulled down by as much.
        const float antiRoll = (travel[0] - travel[1]) * antiRollAmount;
        for (int side = 0; side < 2; ++side) {
            // A lifted wheel gets no force itself, though its travel of 1 still counts for its
            // partner.
            if (!grounded[axle + side]) continue;
            WheelCollider* w = wheel(axle + side);
            const float push = side == 0 ? -antiRoll : antiRoll;
            rigid->AddForceAtPosition(w->transform().up() * push, w->transform().position());
        }
    }
    // Stops the car from tumbling in a jump: it keeps the attitude it had when the last wheel left
    // the ground.
    if (!grounded[FL] && !grounded[FR] && !grounded[RL] && !grounded[RR])
        rigid->SetAngularVelocity(Vector3::zero());
    // Extra yaw to help the car round under throttle; the speed test keeps it from turning on the
    // spot. Half steering at full throttle gives 2500.
    if (grounded[RL] && grounded[RR] && currentSpeed > 5)
        rigid->AddRelativeTorque(Vector3(0, steerInput * motorInput * 5000, 0));
}

// ---------------------------------------------------------------------------------------------
void Car_Controller::OnCollisionEnter(const Collision& collision) {
    if (collision.relativeVelocity.magnitude() < 5) return;
    // Loudness follows this car's own speed, not the force of the impact: 5 gives silence and 52.5
    // half volume, so a standing car that is hit makes no crash sound.
    const float volume = MathUtil::InverseLerp(5, 100, currentSpeed);
    for (const ContactPoint& contact : collision.contacts) {
        SoundManager* sound = SoundManager::instance.get();
        if (!sound || crashSounds.empty() || VehicleCamera::raceCompleted) continue;
        sound->PlayClip(sound->PickClip(crashSounds), contact.point, volume, 1);
    }
}

// Called every frame after the race is completed, but does nothing until this racer's own
// Statistics report a finish, so others keep their values until then.
void Car_Controller::stopMovement() {
    Statistics* stats = GetComponent<Statistics>();
    if (!stats || !stats->finishedRace) return;
    if (OpponentControl* ai = GetComponent<OpponentControl>()) ai->SetEnabled(false);
    stats->finishedRace = true;
    // topspeedCache goes to zero along with topSpeed, since Nitro() would restore the top speed
    // from it. The old values are not kept, so the car cannot be driven again afterwards without
    // setting them anew. The body's velocity is left alone: the car loses its drive and rolls out.
    engineTorque = topspeedCache = topSpeed = currentSpeed = 0;
    for (const auto& w : wheelPhysicsList)
        if (w) w->motorTorque = 0;
    stopped = true;
}
