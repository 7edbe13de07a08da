#pragma once
#include <string>

#include "scenes/RaceSceneShell.h"

class Scene;

// A race scene on a bare oval for the race tests: the route, grid and checkpoint containers with
// the shell every race scene shares. Unless a test lays out the race screen, the screen gets only
// a countdown text and a HUD canvas to switch on, so the tests see the race, not the HUD.
class TestOval {
public:
    struct Layout {
        float radiusX = 120;   // half-length of the oval route, world units
        float radiusZ = 60;    // half-width
        int routeNodes = 24;
        int gridSlots = 6;
        int checkpoints = 4;   // alternately time checkpoints and speed traps
        float roadWidth = 16;
        // A countdown text and a HUD canvas for the screen, when the test lays out no race screen.
        bool screenStandIns = true;
    };

    static RaceSceneShell::Parts Build(Scene& scene, const Layout& layout);
};
