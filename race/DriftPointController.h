#pragma once
#include "platform/core/Component.h"

// Scores the player's drifts.
class DriftPointController : public Component {
public:
    float totalDriftPoints = 0;
};
