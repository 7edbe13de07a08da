#include "tests/race/KinematicRacer.h"

#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "race/GhostVehicle.h"
#include "race/ReplayManager.h"
#include "race/WaypointCircuit.h"
#include "vehicles/Car_Controller.h"

void KinematicRacer::Start() {
    circuit_ = gameObject().scene()->FindObjectOfType<WaypointCircuit>();
    if (circuit_) distance = NearestDistance(transform().position());
    lastCommanded_ = transform().position();
}

float KinematicRacer::NearestDistance(const Vector3& position) const {
    // Coarse then fine search along the ring; the test tracks are small.
    const float length = circuit_->distances.empty() ? 0 : circuit_->distances.back();
    float best = 0, bestGap = 1e30f;
    for (float d = 0; d < length; d += 1.0f) {
        const float gap = (circuit_->GetRoutePosition(d) - position).sqrMagnitude();
        if (gap < bestGap) bestGap = gap, best = d;
    }
    for (float d = best - 1; d <= best + 1; d += 0.05f) {
        const float gap = (circuit_->GetRoutePosition(d) - position).sqrMagnitude();
        if (gap < bestGap) bestGap = gap, best = d;
    }
    return best;
}

Vector3 KinematicRacer::PoseAt(float d, Quaternion& rotation) const {
    const RoutePoint p = circuit_->GetRoutePoint(d);
    const Vector3 heading = turnedRound ? -p.direction : p.direction;
    rotation = Quaternion::LookRotation(heading) * Quaternion::Euler(0, 0, flipped ? 180.0f : 0.0f);
    const Vector3 right = Vector3::Cross(Vector3::up(), p.direction).normalized();
    return p.position + right * laneOffset + Vector3::up() * 0.5f;
}

void KinematicRacer::FixedUpdate() {
    Rigidbody* body = GetComponent<Rigidbody>();
    Car_Controller* car = GetComponent<Car_Controller>();
    if (!circuit_ || !body) return;
    // A replay or a ghost moves the body while it plays, as no driver does then.
    if (const GhostVehicle* ghost = GetComponent<GhostVehicle>(); ghost && ghost->play) return;
    if (const ReplayManager* replay = ReplayManager::instance.get(); replay && replay->replayState == ReplayManager::ReplayState::Playing)
        return;
    // Someone else moved the body (a respawn): drive on from there.
    if (Vector3::Distance(transform().position(), lastCommanded_) > 1.0f) distance = NearestDistance(transform().position());
    const bool driving = !car || car->controllable;
    if (driving) distance += speed * Time::deltaTime();
    if (car) car->currentSpeed = driving ? std::fabs(speed) * MathUtil::MsToKmh : 0.0f;
    Quaternion rotation;
    const Vector3 position = PoseAt(distance, rotation);
    if (!placed_ && !driving) {
        // On the grid: stand where spawned, only turned and lifted like a driving racer.
        placed_ = true;
        lastCommanded_ = transform().position();
        return;
    }
    placed_ = true;
    body->MovePosition(position);
    body->MoveRotation(rotation);
    lastCommanded_ = position;
}
