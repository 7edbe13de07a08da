/*
 * Takes a drift through three stages, frame by frame: points and time build up while the vehicle
 * slides, a timer runs once it stops, and the drift is banked after the timer reaches
 * driftSuccessTime. Sliding again before then resets the timer and continues the same drift.
 * Banking and losing a drift both end in the same reset, so the next one starts from zero points
 * and multiplier 1.
 */
#include "race/DriftPointController.h"

#include "platform/core/Color.h"
#include "platform/core/Format.h"
#include "platform/core/Time.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "race/Korvani_RaceManager.h"
#include "race/Statistics.h"

namespace {
constexpr float kMphPerMetrePerSecond = 2.237f;
constexpr float kPointsPerSecond = 500;
constexpr float kCrashSpeed = 5;       // m/s of impact that loses a drift
constexpr float kCrashCooldown = 1;    // seconds in which further collisions are ignored
}  // namespace

void DriftPointController::Start() {
    stats = GetComponent<Statistics>();
    rigid = GetComponent<Rigidbody>();
    countedLastDrift = true;
    driftMultiplier = 1;
    lastMultiply = multiplyRate;
}

void DriftPointController::Update() {
    const Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();
    if (!manager || manager->_raceState != Korvani_RaceManager::RaceState::Racing) return;
    // The race is over for a finished racer: nothing after the line could be banked.
    if (stats && stats->finishedRace) {
        BankFinalDrift();
        return;
    }
    const float dt = Time::deltaTime();
    const float speed = rigid ? rigid->velocity().magnitude() * kMphPerMetrePerSecond : 0.0f;
    const bool wrongWay = stats && stats->goingWrongway;

    if (drifting && speed > minDriftSpeed && !wrongWay) {
        // Off the track a slide neither scores nor counts towards banking.
        if (onPenaltySurface) return;
        // Marks the drift as open, so that the timer below has something to bank once the sliding
        // stops.
        countedLastDrift = false;
        currentDriftPoints += kPointsPerSecond * dt;
        currentDriftTime += dt;
        driftSuccessCounter = 0;
        CountDriftMultiplier();
    } else if (driftSuccessCounter < driftSuccessTime) {
        driftSuccessCounter += dt;
    } else if (!countedLastDrift) {
        countedLastDrift = true;
        SuccessfulDrift();
    }
}

void DriftPointController::BankFinalDrift() {
    if (currentDriftPoints <= 0 || countedFinalDrift) return;
    countedFinalDrift = true;
    SuccessfulDrift();
}

void DriftPointController::CountDriftMultiplier() {
    // With multiplyRate 5 the multiplier becomes 2 just after 5 s of drifting, 3 after 10 s, and
    // reaches the limit of 10 after 45 s.
    if (driftMultiplier < maxMultiply && currentDriftTime > lastMultiply) {
        ++driftMultiplier;
        lastMultiply += multiplyRate;
    }
}

void DriftPointController::SuccessfulDrift() {
    // A drift lost in a crash leaves countedLastDrift false, so Update still calls this when the
    // timer runs out, with no points to bank.
    if (currentDriftPoints <= 0) return;
    if (currentDriftTime > longestDrift) longestDrift = currentDriftTime;
    // Compared raw, stored multiplied: the record is the score the drift was shown with.
    if (currentDriftPoints > bestDrift) bestDrift = currentDriftPoints * static_cast<float>(driftMultiplier);
    Korvani_RaceManager::hooks.driftStatus.Emit("+ " + Format::N0(currentDriftPoints * static_cast<float>(driftMultiplier)),
                                               Color::green());
    // The fraction is dropped before multiplying: 1250.7 raw points at multiplier 2 add 2500.
    totalDriftPoints += static_cast<float>(driftMultiplier) * static_cast<float>(static_cast<int>(currentDriftPoints));
    ResetDrift();
}

void DriftPointController::FailedDrift() {
    Korvani_RaceManager::hooks.driftStatus.Emit("Drift Failed!", Color::red());
    ResetDrift();
}

void DriftPointController::ResetDrift() {
    currentDriftPoints = 0;
    currentDriftTime = 0;
    driftMultiplier = 1;
    lastMultiply = multiplyRate;
}

void DriftPointController::OnCollisionEnter(const Collision& collision) {
    if (Time::time() <= lastcrash) return;
    // Holds the end of the cooldown, not the moment of impact: a hit at 12 s sets 13. Light
    // touches start it as well.
    lastcrash = Time::time() + kCrashCooldown;
    if (currentDriftTime > 0 && collision.relativeVelocity.magnitude() >= kCrashSpeed) FailedDrift();
}
