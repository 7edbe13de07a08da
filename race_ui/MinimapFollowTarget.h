#pragma once
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

// Frames the minimap camera on its object for the career level being raced: at start it takes
// the level's local position and orthographic size from the level table (which repeats every ten
// levels) and, on some levels, a rotation looking straight down with a yaw.
class MinimapFollowTarget : public Component {
public:
    struct Placement {
        Vector3 localPosition;
        float orthographicSize = 0;  // half the view height, world units
        bool setsRotation = false;   // else the scene's rotation stays
        float yaw = 0;               // degrees, with setsRotation: local rotation (90, yaw, 0)
    };

    // The table row for career level `level` (from 1).
    static Placement ForLevel(int level);

    // The race's own framing of its track, taken instead of the table when no career level is
    // raced (LvlNo 0).
    std::optional<Placement> trackView;

    void Start() override;
};
