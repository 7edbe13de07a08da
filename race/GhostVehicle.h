#pragma once
#include "platform/core/Component.h"

// Records the player's lap and replays the best one on a see-through copy.
class GhostVehicle : public Component {
public:
    bool playing = false;
    void StartGhost() { playing = true; }
};
