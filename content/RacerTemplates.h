#pragma once

class ResourceRegistry;

// The racer templates: the player's rickshaw under "PlayerVehicles/" and the computer racers
// under "Opponents/". Until the vehicles can drive they carry the race components only.
class RacerTemplates {
public:
    static void Register(ResourceRegistry& resources);
};
