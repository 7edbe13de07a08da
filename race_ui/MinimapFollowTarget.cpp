/*
 * Places the minimap camera once, at start, with no per-frame work. Start picks a single
 * Placement, either trackView or the result of ForLevel, and applies its position, its size and,
 * where given, its rotation.
 */
#include "race_ui/MinimapFollowTarget.h"

#include <array>

#include "race/RaceHandOver.h"
#include "platform/render/Camera.h"

namespace {
using Placement = MinimapFollowTarget::Placement;

// Levels 1..10; level n + 10 looks like level n.
const std::array<Placement, 10> kLevelTable{{
    {{300, 300, -600}, 1200},
    {{600, 300, -600}, 1200},
    {{550, 300, -600}, 1200},
    {{300, 300, -850}, 1800},
    {{400, 300, -700}, 1400},
    {{400, 300, -1000}, 2000},
    {{100, 300, 800}, 1600},
    {{-100, 300, 1000}, 2000, true, -180},
    {{100, 300, -1350}, 3000},
    {{-400, 300, 1450}, 3100, true, -180},
}};
// A level number the table cannot place (none raced yet).
const Placement kAnyOtherLevel{{-400, 300, 1450}, 3100, true, 0};
}  // namespace

MinimapFollowTarget::Placement MinimapFollowTarget::ForLevel(int level) {
    // Has to come before the lookup: level 0 would give -1 % 10 = -1, which is no table index.
    if (level < 1) return kAnyOtherLevel;
    // Subtracting 1 first puts level 10 on index 9 and level 11 back on index 0.
    return kLevelTable[static_cast<size_t>((level - 1) % 10)];
}

void MinimapFollowTarget::Start() {
    const Placement placement = RaceHandOver::LvlNo < 1 && trackView ? *trackView : ForLevel(RaceHandOver::LvlNo);
    transform().SetLocalPosition(placement.localPosition);
    if (Camera* camera = GetComponent<Camera>()) camera->orthographicSize = placement.orthographicSize;
    if (placement.setsRotation) transform().SetLocalRotation(Quaternion::Euler(90, placement.yaw, 0));
}
