/*
 * Pins a name tag to its racer and decides every frame whether the player sees it. Initialize
 * needs target set beforehand, and it looks up the statistics and the player that Update then
 * relies on; until both racers are known Update does nothing.
 */
#include "race/RacerName.h"

#include "platform/core/Scene.h"
#include "race/Korvani_RaceManager.h"
#include "race/Statistics.h"

void RacerName::Initialize() {
    if (!target) return;
    Transform& tag = transform();
    tag.SetPosition(target->transform().position() + positionOffset);
    // The racer's heading, the tag's own tilt kept.
    const Vector3 own = tag.eulerAngles();
    tag.SetRotation(Quaternion::Euler(own.x, target->transform().eulerAngles().y, own.z));
    tag.SetParent(&target->transform(), true);
    target_stats = target->GetComponent<Statistics>();
    player = gameObject().scene()->FindWithTag("Player");
}

float RacerName::GetDistanceFromPlayer() const {
    return Vector3::Distance(transform().position(), player->transform().position());
}

bool RacerName::IsPlayerAhead() const {
    // Measured in the player's own frame: a negative z puts the racer behind the player, so the
    // player is ahead.
    return player->transform().InverseTransformPoint(target->transform().position()).z < 0;
}

void RacerName::Update() {
    if (!player || !target) return;
    const bool near = GetDistanceFromPlayer() <= visibleDistance;
    const bool ahead = !IsPlayerAhead();
    bool show = near && ahead;
    if (displayMode == DisplayMode::OnlyRankAhead) {
        const Statistics* you = player->GetComponent<Statistics>();
        // A player in 4th place sees only the tag of the racer in 3rd.
        show = show && target_stats && you && target_stats->rank == you->rank - 1;
    }
    if (show) Display();
    const Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();
    const bool racing = manager && manager->_raceState == Korvani_RaceManager::RaceState::Racing;
    // Only the children are switched; the tag's own object is left alone and goes on deciding.
    for (Transform* child : transform().children()) child->gameObject().SetActive(racing && show);
}

void RacerName::Display() {
    if (!target_stats) return;
    if (racerPosition) racerPosition->text = std::to_string(target_stats->rank);
    if (racerName) racerName->text = target_stats->racerDetails.racerName;
    // The cast drops the fraction: 12.9 shows as "12M".
    if (racerDistance) racerDistance->text = std::to_string(static_cast<int>(GetDistanceFromPlayer())) + "M";
}
