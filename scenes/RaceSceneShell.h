#pragma once

class CameraManager;
class InputManager;
class Korvani_RaceManager;
class Korvani_RaceUI;
class Object;
class Scene;
class VehicleCamera;

// The part every race scene shares, whatever its track: the race screens, cameras, sound, the
// standings and the race manager pointed at the track's route, grid and checkpoint containers.
class RaceSceneShell {
public:
    // What the shell built, for the track to finish the scene with (the screen's widgets, the
    // player camera's gauges and the scene values).
    struct Parts {
        Korvani_RaceManager* manager = nullptr;
        Korvani_RaceUI* screen = nullptr;  // no widgets yet
        CameraManager* cameras = nullptr;
        VehicleCamera* playerCamera = nullptr;
        InputManager* controls = nullptr;  // the player's control bindings
    };

    // path carries the WaypointCircuit; grid's first child is also the time-trial start.
    static Parts Build(Scene& scene, Object* path, Object* grid, Object* checkpoints);
};
