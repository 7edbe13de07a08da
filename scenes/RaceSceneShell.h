#pragma once

class Korvani_RaceManager;
class Object;
class Scene;

// The part every race scene shares, whatever its track: the race screens, cameras, sound, the
// standings and the race manager pointed at the track's route, grid and checkpoint containers.
class RaceSceneShell {
public:
    // path carries the WaypointCircuit; grid's first child is also the time-trial start.
    static Korvani_RaceManager* Build(Scene& scene, Object* path, Object* grid, Object* checkpoints);
};
