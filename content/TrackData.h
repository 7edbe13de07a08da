#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"

// The landmark that tells a track apart at a glance.
enum class LandmarkKind { Temple, WaterTank, ClockTower, Stupa, Viaduct, RadioMast, Fort, Hoardings, Windmill, FerrisWheel };

// What a designer sets for one track; the track builder makes the whole scene from it.
struct TrackLayout {
    std::string name;
    // Control points of the closed centre line in driving order, metres; the last joins the
    // first. The first point is the start line.
    std::vector<Vector3> centreLine;
    float roadWidth = 12;                // edge line to edge line, metres
    std::uint64_t scenerySeed = 1;       // places houses, trees and the landmark
    Color timeOfDayTint = Color::white();  // multiplies the sun, sky and fog colours
    float sunPitch = 38;                 // the sun's height over the horizon, degrees
    float sunYaw = -35;                  // where it shines from, degrees round from north
    int houses = 70;                     // houses tried beside the road (some fall on the road and are dropped)
    int trees = 160;                     // palms and neems tried the same way
    LandmarkKind landmark = LandmarkKind::Temple;
};

// The tracks of the game. Each lies inside the minimap view of the career levels raced on it.
class TrackData {
public:
    static constexpr int kTrackCount = 10;

    // Outskirts circuit, 1.78 km, flat: start on a long straight, a hairpin, a fast sweeper, an
    // S-bend and three medium corners.
    static TrackLayout Track01();
    // Canal road, 2.06 km, clockwise: a long top straight, a fast right, a 35 m hairpin into an
    // inner loop.
    static TrackLayout Track02();
    // Market town, 2.32 km, clockwise: square town corners, a 32 m kink round a block, a wide
    // sweeper.
    static TrackLayout Track03();
    // Bypass, 2.48 km, clockwise: a 900 m straight between two 35–45 m hairpins.
    static TrackLayout Track04();
    // Old quarter, 1.82 km, clockwise and twisty: ten medium corners, narrow road.
    static TrackLayout Track05();
    // Country road, 2.72 km, clockwise: 150–250 m sweepers and one 40 m hairpin.
    static TrackLayout Track06();
    // Hill fort, 2.40 km, anticlockwise: steps of short straights and tight lefts and rights.
    static TrackLayout Track07();
    // Railway yards, 2.56 km, anticlockwise: a long straight and a twisty far side.
    static TrackLayout Track08();
    // Bazaar blocks, 2.82 km, clockwise: a big block with a square inlet and a round one.
    static TrackLayout Track09();
    // Fairground, 2.92 km, anticlockwise: every kind of corner, 35 m to 150 m.
    static TrackLayout Track10();

    // Track n (1 to kTrackCount); any other number gives Track01.
    static TrackLayout Track(int number);
    // The scene name of track n: "Track01" ... "Track10".
    static std::string SceneName(int number);
};
