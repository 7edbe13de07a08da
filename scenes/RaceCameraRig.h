#pragma once
#include "platform/core/Color.h"

class CameraManager;
class Korvani_RaceManager;
class Object;
class Scene;

// Puts a race scene's cameras in place and hands them to its CameraManager: the player's follow
// camera (the scene's main camera, with its speed blur), the starting-grid camera with the three
// viewpoints of its tour round the grid, the dummy camera that circles the player before and after
// the race, the cinematic camera with its points along the route, and the minimap camera looking
// down on a drawing of the route in the HUD's minimap frame. The player camera, the starting-grid
// and cinematic cameras and the minimap start switched off; the dummy camera shows the scene until
// the countdown switches to the tour. Needs no graphics: headless races run the same rig.
class RaceCameraRig {
public:
    // The minimap's drawing of the route (on the "Minimap" layer, seen by the minimap only).
    static constexpr Color kMinimapGround{0.33f, 0.5f, 0.25f};
    static constexpr Color kMinimapRoad{0.25f, 0.25f, 0.27f};
    static constexpr Color kMinimapEdge{0.95f, 0.95f, 0.95f};
    // The minimap's screen rectangle, as fractions from the lower left: the HUD's 200 × 200
    // "MinimapFrame" 24 px from the left and 150 px from the bottom of the 1280 × 720 reference.
    static constexpr float kMinimapX = 24.0f / 1280, kMinimapY = 150.0f / 720;
    static constexpr float kMinimapWidth = 200.0f / 1280, kMinimapHeight = 200.0f / 720;

    // path carries the route nodes as its children, in driving order; grid's children are the
    // grid slots, pole first. Returns the scene's camera manager.
    static CameraManager* Build(Scene& scene, Object& path, Object& grid);

    // The minimap's racer markers: gives the race manager its player and opponent pointer
    // templates, discs on the "Minimap" layer sized to read at the raced level's minimap scale.
    static constexpr Color kPlayerMarker{1.0f, 0.8f, 0.1f};
    static constexpr Color kOpponentMarker{0.9f, 0.2f, 0.15f};
    static void AddRacerMarkers(Scene& scene, Korvani_RaceManager& manager);
};
