#pragma once
#include "platform/core/Component.h"
#include "race/Korvani_RaceManager.h"

// Lays guide points along the route once the race starts.
class WayPointGenerator : public Component {
public:
    bool generating = false;
    void Awake() override {
        Korvani_RaceManager::hooks.countdownEnded.Connect(*this, [this] { StartGeneratePoints(); });
    }
    void StartGeneratePoints() { generating = true; }
};
