#pragma once
#include "platform/core/Component.h"

// The computer driver of a racer's vehicle.
class OpponentControl : public Component {
public:
    // Stored as its number; Custom keeps the template's own tuning.
    enum class AiDifficulty { Custom = 0, Easy = 1, Medium = 2, Hard = 3 };

    AiDifficulty difficulty = AiDifficulty::Custom;

    void SetDifficulty(AiDifficulty d) { difficulty = d; }
};
