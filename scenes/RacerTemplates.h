#pragma once

class ResourceRegistry;

// The racer templates: the garage's vehicles under "PlayerVehicles/" ("PlayerVehicles/Rickshaw"
// first) and the computer racers under "Opponents/".
class RacerTemplates {
public:
    static void Register(ResourceRegistry& resources);
};
