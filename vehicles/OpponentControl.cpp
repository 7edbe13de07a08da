/*
 * Drives a computer racer from state that several callbacks share. FixedUpdate turns the route
 * target, aiState and the brake zone fields into throttle and steering, and writes them to the
 * Car_Controller. Collisions and triggers only change that state or start coroutines: Overtake()
 * shifts the steering point through avoidOffset, and NitroBurst() switches the vehicle's nitro
 * directly. Update() watches the speed FixedUpdate last stored and asks for a respawn when it
 * stays low.
 */
#include "vehicles/OpponentControl.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "race/Korvani_RaceManager.h"
#include "race/Statistics.h"
#include "vehicles/Brakezone.h"
#include "vehicles/Car_Controller.h"

namespace {
// Degrees from the vehicle's heading to a point, positive to the right.
float SignedAngleTo(const Transform& from, const Vector3& point) {
    const Vector3 local = from.InverseTransformPoint(point);
    // Height plays no part: a point at x 1, z 1 gives 45 degrees, and one straight behind gives
    // 180 in size.
    return std::atan2(local.x, local.z) * MathUtil::Rad2Deg;
}
}  // namespace

void OpponentControl::Awake() {
    FindVehicle();
    // Both noise lookups in FixedUpdate use this as their second coordinate, so racers with equal
    // rates still don't weave in step.
    randomValue = Random::value() * 100;
}

// References already set are kept, so repeated calls cost nothing and an assigned vehicle is not
// replaced.
void OpponentControl::FindVehicle() {
    if (!stats) stats = GetComponent<Statistics>();
    if (!car_controller) car_controller = GetComponent<Car_Controller>();
}

void OpponentControl::Start() {
    FindVehicle();  // a vehicle assembled piece by piece has them only now
    SetDifficulty(difficulty);
    RandomizeAIBehaviour();
}

// The wander and nitro values are drawn anew on each call, so two racers on one preset differ.
// Start() applies the preset again, which replaces values drawn or set before it.
void OpponentControl::SetDifficulty(AiDifficulty d) {
    switch (d) {
        case AiDifficulty::Custom:
            return;
        case AiDifficulty::Easy:
            accelerationSensitivity = brakeSensitivity = 0.5f;
            accelerationWander = Random::Range(0.5f, 0.75f);
            nitroProbability = Random::Range(0.0f, 0.25f);
            break;
        case AiDifficulty::Meduim:
            accelerationSensitivity = brakeSensitivity = 0.8f;
            accelerationWander = Random::Range(0.1f, 0.25f);
            nitroProbability = Random::Range(0.25f, 0.75f);
            break;
        case AiDifficulty::Hard:
            accelerationSensitivity = brakeSensitivity = 1.0f;
            accelerationWander = 0;
            nitroProbability = Random::Range(0.5f, 1.0f);
            break;
    }
    difficulty = d;
}

void OpponentControl::RandomizeAIBehaviour() {
    if (!randomBehaviour) return;
    wanderRate = Random::Range(0.01f, 0.25f);
    accelerationFluctationRate = Random::Range(0.1f, 1.0f);
}

// avoidOffset keeps its last value, but FixedUpdate ignores it unless aiState is Overtaking.
// overtakeNow is left to Overtake(), which clears it first.
void OpponentControl::EndOvertake() {
    aiState = AiState::FollowingPath;
    overtakeCounter = 0;
}

// ---------------------------------------------------------------------------------------------
// Every physics step: the driving
void OpponentControl::FixedUpdate() {
    if (!stats || !car_controller) return;
    Car_Controller& car = *car_controller;
    const float time = Time::time();

    // 1. Speeds.
    currentSpeed = car.currentSpeed;
    // A knocked-out racer outside a zone gets the speed of the last brake zone it touched, or the
    // initial brakeSpeed if it has met none.
    topSpeed = (brakezone || stats->knockedOut) ? brakeSpeed : car.topSpeed;

    // 2. Caution in bends and while spinning.
    target = stats->target;
    // Without a target nothing is written to the vehicle in this step.
    if (!target) return;
    const Transform& targetNode = target->transform();
    // This compares directions, not positions: a vehicle far to the side but parallel to the route
    // scores 0.
    aproachingAngle = Vector3::Angle(targetNode.forward(), transform().forward());
    const Rigidbody* body = car.rigid ? car.rigid.get() : GetComponent<Rigidbody>();
    spinningAngle = body ? body->angularVelocity().magnitude() * cautionAmount : 0.0f;
    // The larger angle counts, not the sum. With the default tuning, a spin of 0.5 rad/s gives 15
    // degrees and a bend of 22.5 wins: caution is 0.5, and a top speed of 100 drops to 65, halfway
    // to 30.
    cautionRequired = MathUtil::InverseLerp(0, cautionAngle, std::max(spinningAngle, aproachingAngle));
    requiredSpeed = MathUtil::Lerp(topSpeed, topSpeed * cautionSpeed, cautionRequired);

    // 3. The point steered at: the target, wandering sideways, or pulled out while overtaking.
    const float lateral = aiState == AiState::FollowingPath
                              ? maxWanderDistance * (2 * MathUtil::PerlinNoise(time * wanderRate, randomValue) - 1) * 0.1f
                              : avoidOffset;
    // The offset runs along the target's right axis, not the vehicle's. By default the wander
    // stays around 0.3 m either way: noise of 0.75 gives 3 * 0.5 * 0.1 = 0.15 m to the right.
    offsetTargetPos = targetNode.position() + targetNode.right() * lateral;

    // 4. Throttle from the speed error, with a slow fluctuation.
    throttleSensitvity = requiredSpeed < currentSpeed ? brakeSensitivity : accelerationSensitivity;
    // The fluctuation only ever weakens the input, and weakens braking too. At 1 unit too fast
    // with gain 0.8 the clamp gives -0.8; a wander of 0.2 and noise of 0.5 scale it by 0.9 to
    // -0.72.
    throttle = MathUtil::Clamp((requiredSpeed - currentSpeed) * throttleSensitvity, -1.0f, 1.0f) *
               ((1 - accelerationWander) +
                MathUtil::PerlinNoise(time * accelerationFluctationRate, randomValue) * accelerationWander);

    // 5. Steering.
    steerVector = transform().InverseTransformPoint(offsetTargetPos);
    targetAngle = std::atan2(steerVector.x, steerVector.z) * MathUtil::Rad2Deg;
    // At the default 0.01, 30 degrees gives 0.3 and full lock needs 100. The sign of the speed
    // mirrors the steering when rolling backwards.
    newSteer = MathUtil::Clamp(targetAngle * steerSensitivity, -1.0f, 1.0f) * MathUtil::Sign(currentSpeed);

    // 6. Feed the vehicle.
    if (!reverse) {
        // One signed value feeds two pedals, so at least one is zero: -0.72 becomes motor 0 and
        // brake 0.72.
        car.motorInput = MathUtil::Clamp(throttle, 0.0f, 1.0f);
        car.brakeInput = -MathUtil::Clamp(throttle, -1.0f, 0.0f);
        car.steerInput = newSteer + avoidanceSteer;
    } else {
        car.motorInput = 0;
        car.brakeInput = 1;
        car.steerInput = -(newSteer + avoidanceSteer);
    }
    car.handbrakeInput = 0;
}

// ---------------------------------------------------------------------------------------------
// Every frame: the stuck watch
void OpponentControl::Update() {
    Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();
    // Standing on the grid before the start, or after finishing or a knockout, must not count as
    // being stuck.
    if (!manager || !manager->raceStarted || !stats || stats->finishedRace || stats->knockedOut) return;
    if (currentSpeed <= 3)
        stuckTimer += Time::deltaTime();
    else
        stuckTimer = 0;
    // The timer restarts before the request, so a racer that stays stuck waits another full
    // respawnTime before the next one.
    if (stuckTimer >= respawnTime) {
        stuckTimer = 0;
        manager->RespawnRacer(&gameObject(), stats->lastPassedNode.get(), 0.5f);
    }
}

// ---------------------------------------------------------------------------------------------
// Overtaking a racer bumped from behind
void OpponentControl::OnCollisionEnter(const Collision& collision) {
    // Roots are compared because the colliders may sit on child parts; the other root must carry
    // Statistics to count as a racer.
    Object& other = collision.transform().root()->gameObject();
    if (&other == &transform().root()->gameObject() || !other.GetComponent<Statistics>()) return;
    const Vector3 toOther = other.transform().position() - transform().position();
    if (Vector3::Angle(transform().forward(), toOther) >= 90) return;  // hit from behind or the side
    // A bump during an overtake only swaps the target. The running coroutine picks it up on its
    // next pass and its time limit keeps counting.
    overtakeTarget = &other;
    if (!overtakeNow) StartCoroutine(Overtake());
}

// Checks once per frame until the time is up, the other racer is gone, it lies more than 5 m
// behind, or it is more than 20 m away in any direction.
Coroutine OpponentControl::Overtake() {
    aiState = AiState::Overtaking;
    overtakeNow = true;
    while (overtakeNow) {
        overtakeCounter += Time::deltaTime();
        bool over = overtakeCounter > maxOvertakeTime || !overtakeTarget;
        if (!over) {
            const Vector3 otherPos = overtakeTarget->transform().position();
            // The minus sign picks the free side: a racer to the right gives -1.5 at the default
            // strength, so the vehicle pulls left.
            avoidOffset = -overtakeStrength * MathUtil::Sign(SignedAngleTo(transform(), otherPos));
            const Vector3 toOther = otherPos - transform().position();
            const float distance = toOther.magnitude();
            const bool behind = Vector3::Angle(transform().forward(), toOther) > 90;
            over = (behind && distance > 5) || distance > 20;
        }
        if (over) {
            overtakeNow = false;
            EndOvertake();
            break;
        }
        co_await NextFrame();
    }
}

// ---------------------------------------------------------------------------------------------
// Track zones
void OpponentControl::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("NitroTrigger")) return;
    // One draw per zone entry; a probability of 0.25 fires about one time in four.
    if (Random::value() <= nitroProbability) StartCoroutine(NitroBurst());
}

Coroutine OpponentControl::NitroBurst() {
    // Nitro already running blocks a new burst, so a second zone within the 5 seconds does not
    // extend it.
    if (!enabled() || (stats && stats->knockedOut) || !car_controller || car_controller->usingNitro) co_return;
    car_controller->usingNitro = true;
    co_await WaitForSeconds(5);
    // The vehicle can disappear during the wait, so it is checked again.
    if (car_controller) car_controller->usingNitro = false;
}

// Repeats while the vehicle is inside, so brakeSpeed follows the zone reported last.
void OpponentControl::OnTriggerStay(Collider& other) {
    const Brakezone* zone = other.GetComponent<Brakezone>();
    if (!zone) return;
    brakezone = true;
    brakeSpeed = zone->targetSpeed;
    Log::Info("BreakZone");
}

void OpponentControl::OnTriggerExit(Collider& other) {
    if (other.GetComponent<Brakezone>()) brakezone = false;
}
