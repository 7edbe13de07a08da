#pragma once
#include <string>

#include "race/Korvani_RaceManager.h"

class Scene;

// Assembles a race scene: the race manager and its companions, the route, grid and checkpoint
// containers, the race screens and cameras. Track scenery comes from the track content.
class RaceSceneBuilder {
public:
    struct Layout {
        float radiusX = 120;   // half-length of the oval route, world units
        float radiusZ = 60;    // half-width
        int routeNodes = 24;
        int gridSlots = 6;
        int checkpoints = 4;   // alternately time checkpoints and speed traps
        float roadWidth = 16;
    };

    // Returns the manager so a scene can adjust its scene values.
    static Korvani_RaceManager* Build(Scene& scene, const Layout& layout);
};
