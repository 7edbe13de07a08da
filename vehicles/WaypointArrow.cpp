/*
 * Steers the guide arrow towards the racer's current route node. Start looks up the racer's
 * statistics and the arrow once; Update then decides each frame whether the arrow shows, and turns
 * it.
 */
#include "vehicles/WaypointArrow.h"

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "race/Korvani_RaceManager.h"
#include "race/Statistics.h"

void WaypointArrow::Start() {
    _stats = GetComponent<Statistics>();
    if (Scene* scene = gameObject().scene()) waypointArrow = scene->Find("WaypointArrow");
}

void WaypointArrow::Update() {
    if (!waypointArrow) return;
    Object& arrow = *waypointArrow;
    const Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();
    if (!_stats || _stats->path.empty()) {
        arrow.SetActive(false);
        return;
    }
    // A negative node number becomes a huge size_t, so the range test below rejects it before the
    // path is indexed.
    const size_t node = static_cast<size_t>(_stats->currentNodeNumber);
    if (!show || !manager || !manager->raceStarted || manager->raceCompleted || node >= _stats->path.size() ||
        !_stats->path[node]) {
        arrow.SetActive(false);
        return;
    }
    arrow.SetActive(true);
    Transform& t = arrow.transform();
    const Vector3 toNode = _stats->path[node]->transform().position() - t.position();
    const Quaternion target = Quaternion::LookRotation(toNode);
    // At a rotateSpeed of 2 and a 0.02 s frame, this covers 4% of the remaining turn.
    const Quaternion blended = Quaternion::Lerp(t.rotation(), target, Time::deltaTime() * rotateSpeed);
    // Only the yaw is kept, so the arrow stays level when the node lies higher or lower.
    t.SetRotation(Quaternion::Euler(0, blended.eulerAngles().y, 0));
}
