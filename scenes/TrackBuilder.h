#pragma once
#include "content/TrackData.h"

class Korvani_RaceManager;
class Scene;

// Builds a whole race scene from a track's data: the route, road, kerbs, barriers, off-road
// terrain, grid, finish line, final-lap marker, checkpoints, speed traps, brake and nitro zones,
// sun, sky and scenery, with the race shell every race scene shares.
class TrackBuilder {
public:
    // Names of the surface materials the track registers.
    static constexpr const char* kRoadMaterial = "Asphalt";
    static constexpr const char* kPenaltyMaterial = "Grass";  // off-road: slow and loose
    // The terrain's texture layers, which the wheels tell apart.
    static constexpr const char* kDirtLayer = "Dirt";
    static constexpr const char* kGrassLayer = "Grass";
    // Smooth painted concrete: a vehicle pushed against it slides along rather than sticking.
    static constexpr const char* kBarrierMaterial = "Barrier";

    static constexpr float kRoadSurface = 0.05f;  // height of the road above the verge, metres
    static constexpr float kShoulder = 1;         // drivable kerb/shoulder beyond each edge line, metres
    static constexpr float kBarrierGap = 2;       // from the shoulder to the barriers' face, metres
    static constexpr int kGridSlots = 8;

    // Returns the manager so a scene can adjust its scene values.
    static Korvani_RaceManager* Build(Scene& scene, const TrackLayout& track);
    // Only what the track looks like (road, kerbs, barriers, terrain, scenery, sun and sky), with
    // no race in it: for pictures of the track.
    static void BuildLook(Scene& scene, const TrackLayout& track);
};
