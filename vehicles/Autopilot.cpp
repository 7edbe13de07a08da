/*
 * Drives the car that VehicleCamera follows, by working the same controls a player has. Each frame
 * Update picks an aim point from the race target and any racer in the way, turns the angle to it
 * into a tilt, and then chooses one of respawning, backing out, drifting, braking, coasting or
 * throttle. FindBlocker supplies the traffic and SpeedForTheRouteAhead the speed limit; both only
 * read the world. Every decision ends in Send, which passes pedals, nitro and handbrake to the
 * camera and the tilt to the input layer. Timers and the last values sent carry over between
 * frames.
 */
#include "vehicles/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "race/Korvani_RaceManager.h"
#include "race/ProgressTracker.h"
#include "race/Statistics.h"
#include "race/WaypointCircuit.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "vehicles/PlayerControl.h"
#include "vehicles/VehicleCamera.h"
#include "vehicles/VehicleControl.h"

void Autopilot::Update() {
    VehicleCamera* camera = VehicleCamera::instance.get();
    const VehicleControl* car = GetComponent<VehicleControl>();
    // The relay acts on the camera's car, so an autopilot on another vehicle must stay silent or
    // it would drive the wrong one. Send relies on this check too, as it uses the camera without
    // testing it.
    if (!camera || !car || camera->carScript.get() != car) return;
    if (!camera->RaceStarted || VehicleCamera::raceCompleted) {
        Send(0, 0, false, 0);
        return;
    }
    const Statistics* stats = GetComponent<Statistics>();
    const Object* target = stats ? stats->target.get() : nullptr;
    if (!target) {
        Send(0, 0, false, 0);
        return;
    }

    // No headway along the route for a while (wedged across a hairpin, say): press the respawn
    // control, as a player would.
    if (const ProgressTracker* tracker = GetComponent<ProgressTracker>()) {
        // Headway is measured from the last mark, not from the last frame: with a mark of 100 and
        // a step of 5, reaching 104 keeps the timer running and 106 resets it. The mark starts far
        // below zero, so the first frame always sets it.
        if (tracker->progressDistance > bestProgress_ + progressStep) {
            bestProgress_ = tracker->progressDistance;
            noProgressFor_ = 0;
        } else if ((noProgressFor_ += Time::deltaTime()) >= respawnAfter) {
            noProgressFor_ = 0;
            bestProgress_ = tracker->progressDistance - 100;  // counts afresh from the respawn node
            if (PlayerControl* controls = GetComponent<PlayerControl>()) controls->Respawn();
        }
    }

    // Angle to the target, positive to the right; a racer close ahead is passed on its freer side.
    const Blocker blocker = FindBlocker();
    Vector3 aim = target->transform().position();
    if (blocker.racer) aim += transform().right() * (blocker.sideways > 0 ? -passOffset : passOffset);
    const Vector3 local = transform().InverseTransformPoint(aim);
    // Zero is straight ahead: a target 10 to the right and 10 in front gives 45 degrees, and one
    // behind gives more than 90.
    const float angle = std::atan2(local.x, local.z) * MathUtil::Rad2Deg;
    const float speed = car->speed;
    const float maxSteer = car->carSetting.maxSteerAngle;
    // With a gain of 1.6 and a max steer angle of 32, a target 20 degrees off already gives full
    // tilt: 1.6 * 20 / 32 = 1.
    float sideways = MathUtil::Clamp(steerGain * angle / maxSteer, -1.0f, 1.0f);

    // Stuck against something: back out, steering the other way.
    const float dt = Time::deltaTime();
    // Runs before the stuck test, so the low speed while backing out does not count as being stuck
    // again.
    if (reverseFor_ > 0) {
        reverseFor_ -= dt;
        Send(0, -1, false, -sideways);
        return;
    }
    stuckFor_ = speed < stuckSpeed ? stuckFor_ + dt : 0;
    if (stuckFor_ > stuckTime) {
        stuckFor_ = 0;
        reverseFor_ = reverseTime;
        Send(0, -1, false, -sideways);
        return;
    }

    const float bend = std::fabs(angle);
    float allowed = SpeedForTheRouteAhead();
    if (bend > sharpBendAngle)
        allowed = std::min(allowed, sharpBendSpeed);
    else if (bend > bendAngle)
        allowed = std::min(allowed, bendSpeed);
    // A drift race scores the slides: through each bend ahead on the handbrake and full throttle.
    const Korvani_RaceManager* race = Korvani_RaceManager::instance.get();
    if (race && race->_raceType == Korvani_RaceManager::RaceType::Drift && speed > driftSpeed &&
        (bend > driftAngle || speed > allowed)) {
        Send(1, 0, false, sideways, true);
        return;
    }
    // Not into the back of a slower racer: ease off until there is room beside it.
    if (blocker.racer && blocker.ahead < followDistance && blocker.closingSpeed > 0) allowed = std::min(allowed, speed - 1);
    // With 70 allowed and a margin of 12, the car brakes above 82, coasts from there down to 70
    // and throttles at 70 or less. Following a racer sets the limit just 1 below the current
    // speed, so that alone makes it coast, not brake.
    if (speed > allowed + brakeMargin)
        Send(0, -1, false, sideways);
    else if (speed > allowed)
        Send(0, 0, false, sideways);
    else
        Send(1, 0, bend < nitroAngle && car->PowerShiftValue > 0, sideways);
}

Autopilot::Blocker Autopilot::FindBlocker() {
    // The scene is searched once, since doing it each frame would be costly; racers added later
    // are not noticed, and destroyed ones are skipped by the null test below.
    if (!fieldGathered_) {
        fieldGathered_ = true;
        for (Statistics* racer : gameObject().scene()->FindObjectsOfType<Statistics>())
            if (&racer->gameObject() != &gameObject()) field_.emplace_back(racer);
    }
    const Rigidbody* body = GetComponent<Rigidbody>();
    Blocker nearest;
    for (const Ref<Statistics>& racer : field_) {
        if (!racer || !racer->gameObject().activeInHierarchy() || racer->gameObject().layer() == Layers::IgnoreCollision)
            continue;
        const Vector3 local = transform().InverseTransformPoint(racer->transform().position());
        if (local.z <= 0 || local.z > lookForRacers || std::fabs(local.x) > racerWidth) continue;
        // Keeps the nearest: a racer at 12 replaces one at 15, but not one at 8.
        if (nearest.racer && local.z >= nearest.ahead) continue;
        const Rigidbody* theirs = racer->GetComponent<Rigidbody>();
        const Vector3 forward = transform().forward();
        nearest.racer = racer.get();
        nearest.ahead = local.z;
        nearest.sideways = local.x;
        // Both velocities are projected on this car's forward axis: 20 against 15 closes at 5, and
        // a racer pulling away gives a negative value.
        nearest.closingSpeed = (body ? Vector3::Dot(body->velocity(), forward) : 0) -
                               (theirs ? Vector3::Dot(theirs->velocity(), forward) : 0);
    }
    return nearest;
}

float Autopilot::SpeedForTheRouteAhead() const {
    const ProgressTracker* tracker = GetComponent<ProgressTracker>();
    WaypointCircuit* circuit = tracker ? tracker->circuit.get() : nullptr;
    if (!circuit || circuit->Length() <= 0) return std::numeric_limits<float>::infinity();
    constexpr float kSpacing = 10;        // metres between the route samples
    constexpr float kSpeedUnits = 2.7f;   // speed units per m/s
    float allowed = std::numeric_limits<float>::infinity();  // m/s
    Vector3 previous = circuit->GetRoutePosition(tracker->progressDistance);
    Vector3 heading;
    for (float d = kSpacing; d <= lookAhead; d += kSpacing) {
        const Vector3 next = circuit->GetRoutePosition(tracker->progressDistance + d);
        // Height is dropped, so a crest or dip in the route does not read as a bend.
        const Vector3 step = Vector3{next.x - previous.x, 0, next.z - previous.z}.normalized();
        previous = next;
        // The first step has no earlier heading to compare with; it only supplies one.
        if (d > kSpacing) {
            // Turning by `turn` radians over one spacing: a bend of radius spacing / turn.
            const float turn = Vector3::Angle(heading, step) * MathUtil::Deg2Rad;
            if (turn > 1e-3f) {
                const float cornerSpeed = std::sqrt(cornerGrip * kSpacing / turn);
                // From v² = u² + 2as, with the bend starting at the previous sample. A turn of
                // 0.35 rad at d = 50 has a corner speed of sqrt(7 * 10 / 0.35) = 14.1 m/s; with 40
                // m to brake at 6 m/s², sqrt(200 + 480) = 26.1 m/s is fine now, about 70 speed
                // units.
                const float reachable = std::sqrt(cornerSpeed * cornerSpeed + 2 * brakeDecel * (d - kSpacing));
                allowed = std::min(allowed, reachable);
            }
        }
        heading = step;
    }
    return allowed * kSpeedUnits;
}

void Autopilot::OnDisable() {
    // The camera may already be gone when a scene is torn down, and Send needs it.
    if (sent_ && VehicleCamera::instance) Send(0, 0, false, 0);
}

void Autopilot::Send(float forward, float back, bool shift, float sideways, bool handbrake) {
    VehicleCamera* camera = VehicleCamera::instance.get();
    // Like a player's pedals, a control is only touched when it changes.
    if (!sent_ || forward != throttle_) camera->CarAccelForward(forward);
    if (!sent_ || back != brakePedal_) camera->CarAccelBack(back);
    if (!sent_ || shift != nitro_) camera->CarShift(shift);
    // No first-send exception here: handbrake_ starts false, so the handbrake is first touched
    // when it is pulled.
    if (handbrake != handbrake_) camera->CarHandBrake(handbrake);
    sent_ = true;
    throttle_ = forward;
    brakePedal_ = back;
    nitro_ = shift;
    handbrake_ = handbrake;
    if (InputSystem* input = InputSystem::current()) {
        if (input->tiltEmulation()) input->SetTiltEmulation(false);
        // The tilt is a sensor reading, not a pedal, so it is fed on every call even when
        // unchanged.
        input->feed().SetAcceleration({sideways, 0, -1});
    }
}
