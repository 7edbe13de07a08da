#pragma once
#include "platform/core/Component.h"

// The race behind the title page: no race screens, the computer racers set off by themselves
// (the countdown's camera tour runs, its numbers unseen) instead of waiting for a player's help
// page, and once they race the cinematic camera follows the first of them (the minimap stays off).
class ShowcaseRace : public Component {
public:
    void Start() override;
    void Update() override;
};
