/*
 * Keeps a target object moving along the route ahead of its racer and turns the distance covered
 * into a completion percentage. Awake creates the target and shares it with Statistics, and
 * OnDestroy removes it. Each Update places the target from the progressDistance of the frame
 * before, then corrects that distance against the racer's position and derives raceCompletion from
 * it.
 */
#include "race/ProgressTracker.h"

#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "race/Korvani_RaceManager.h"
#include "race/Statistics.h"
#include "race/WaypointCircuit.h"

void ProgressTracker::Awake() {
    target = gameObject().scene()->CreateObject("pt");
    circuit = gameObject().scene()->FindObjectOfType<WaypointCircuit>();
    _statistics = GetComponent<Statistics>();
    if (_statistics) _statistics->target = target;
}

void ProgressTracker::Start() {
    if (target && _statistics) target->SetName(_statistics->racerDetails.racerName + " Progress Tracker");
}

void ProgressTracker::OnDestroy() {
    if (target) Object::Destroy(target.get());
}

void ProgressTracker::Update() {
    const Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();
    if (!manager || !circuit || !target) return;
    const float dt = Time::deltaTime();
    const Vector3 position = transform().position();

    // A frame without elapsed time would divide by zero. Blending by dt smooths jumps: from 10
    // towards a measured 20 with dt 0.02 gives 10.2.
    if (dt > 0) speed = MathUtil::Lerp(speed, Vector3::Distance(lastPosition, position) / dt, dt);

    target->transform().SetPosition(
        circuit->GetRoutePoint(progressDistance + lookAheadForTargetOffset + lookAheadForTargetFactor * speed).position);
    target->transform().SetRotation(Quaternion::LookRotation(
        circuit->GetRoutePoint(progressDistance + lookAheadForSpeedOffset + lookAheadForSpeedFactor * speed).direction));

    progressPoint_ = circuit->GetRoutePoint(progressDistance);
    const Vector3 delta = progressPoint_.position - position;
    // Signed gap along the route: negative once the racer has passed the progress point.
    const float along = Vector3::Dot(delta, progressPoint_.direction);
    // Creep forward by half the gap while the racer is ahead of the progress point; fall back when
    // the point runs more than 5 units ahead (after a respawn, say).
    if (along < 0)
        progressDistance += delta.magnitude() * 0.5f;
    else if (along > 5)
        progressDistance -= delta.magnitude() * 0.5f;
    lastPosition = position;

    // A finished or knocked-out racer keeps its last percentage, though its target moves on.
    const bool frozen = _statistics && (_statistics->finishedRace || _statistics->knockedOut);
    if (!frozen && circuit->Length() > 0 && manager->totalLaps > 0)
        raceCompletion = progressDistance / (circuit->Length() * static_cast<float>(manager->totalLaps)) * 100.0f;
    // Rounds to two decimals: 33.337 becomes 33.34.
    raceCompletion = static_cast<float>(MathUtil::RoundToInt(raceCompletion * 100.0f)) / 100.0f;
}
