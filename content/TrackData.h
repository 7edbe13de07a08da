#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"

// The landmark that tells a track apart at a glance.
enum class LandmarkKind { Temple, WaterTank };

// What a designer sets for one track; the track builder makes the whole scene from it.
struct TrackLayout {
    std::string name;
    // Control points of the closed centre line in driving order, metres; the last joins the
    // first. The first point is the start line.
    std::vector<Vector3> centreLine;
    float roadWidth = 12;                // edge line to edge line, metres
    std::uint64_t scenerySeed = 1;       // places houses, trees and the landmark
    Color timeOfDayTint = Color::white();  // multiplies the sun, sky and fog colours
    LandmarkKind landmark = LandmarkKind::Temple;
};

// The tracks of the game.
class TrackData {
public:
    // Outskirts circuit, 1.78 km, flat: start on a long straight, a hairpin, a fast sweeper, an
    // S-bend and three medium corners.
    static TrackLayout Track01();
};
