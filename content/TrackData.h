#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"

// The landmark that tells a track apart at a glance.
enum class LandmarkKind { Temple, WaterTank, ClockTower, Stupa, Viaduct, RadioMast, Fort, Hoardings, Windmill, FerrisWheel };

// Where a nitro pickup stands: a share of the way round the lap from the start line and a
// distance beside the centre line, so that it sits on the line the racers drive.
struct NitroPickupSpot {
    float lap = 0;     // 0 (start line) to 1 (back at it)
    float offset = 0;  // metres to the right of the centre line (negative: left)
};

// What a designer sets for one track; the track builder makes the whole scene from it.
struct TrackLayout {
    std::string name;
    // Control points of the closed centre line in driving order, metres; the last joins the
    // first. The first point is the start line.
    std::vector<Vector3> centreLine;
    float roadWidth = 0;                   // edge line to edge line, metres
    std::uint64_t scenerySeed = 0;         // places houses, trees and the landmark
    Color timeOfDayTint = Color::white();  // multiplies the sun, sky and fog colours
    float sunPitch = 0;                    // the sun's height over the horizon, degrees
    float sunYaw = 0;                      // where it shines from, degrees round from north
    int houses = 0;                        // houses tried beside the road (some fall on the road and are dropped)
    int trees = 0;                         // palms and neems tried the same way
    LandmarkKind landmark = LandmarkKind::Temple;
    float landmarkRadius = 0;              // the landmark's footprint, kept clear of the road, metres
    std::vector<NitroPickupSpot> nitroPickups;
};

// The air of every track before its time-of-day tint.
struct TrackAir {
    Color ambientLight, skyColor, skyHorizonColor;  // the fog takes the horizon's colour
    float fogStartDistance = 0, fogEndDistance = 0;  // metres
};

// The tracks of the game, one table in TrackData.cpp.
class TrackData {
public:
    static constexpr int kTrackCount = 10;

    // Track n (1 to kTrackCount, named by SceneNames::Track); any other number gives track 1.
    static TrackLayout Track(int number);
    static const TrackAir& Air();
};
