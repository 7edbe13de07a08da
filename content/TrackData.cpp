#include "content/TrackData.h"

#include <algorithm>
#include <cmath>

namespace {
// Lays a centre line as a driver describes it: straights and bends of a given radius.
class CentreLineTurtle {
public:
    explicit CentreLineTurtle(float headingDegrees) : heading_(Radians(headingDegrees)) { points_.push_back(position_); }

    void Straight(float metres) {
        const int steps = std::max(1, static_cast<int>(std::ceil(metres / kStep)));
        for (int i = 0; i < steps; ++i) Advance(heading_, metres / static_cast<float>(steps));
    }
    // Positive degrees turn right (clockwise seen from above), negative left.
    void Bend(float radius, float degrees) {
        const float arc = radius * Radians(std::fabs(degrees));
        const int steps = std::max(1, static_cast<int>(std::ceil(arc / kStep)));
        const float turn = Radians(degrees) / static_cast<float>(steps);
        const float chord = 2 * radius * std::sin(std::fabs(turn) * 0.5f);
        for (int i = 0; i < steps; ++i) {
            Advance(heading_ + turn * 0.5f, chord);
            heading_ += turn;
        }
    }
    // The points without the last, which lands back on the first when the layout closes.
    std::vector<Vector3> Closed() const { return {points_.begin(), points_.end() - 1}; }

private:
    static constexpr float kStep = 4;  // metres between control points
    static float Radians(float degrees) { return degrees * 3.14159265358979f / 180.0f; }
    void Advance(float heading, float metres) {
        position_ += Vector3{std::sin(heading), 0, std::cos(heading)} * metres;
        points_.push_back(position_);
    }

    Vector3 position_;
    float heading_;
    std::vector<Vector3> points_;
};
}  // namespace

TrackLayout TrackData::Track01() {
    // The two lengths marked "closes" are solved so the lap ends where it began.
    constexpr float westStraight = 518.944f;  // closes
    constexpr float northStraight = 97.851f;  // closes
    CentreLineTurtle t(270);                  // the start faces west
    t.Straight(westStraight / 2);
    t.Bend(25, 180);  // hairpin
    t.Straight(90);
    t.Bend(40, -90);
    t.Straight(northStraight);
    t.Bend(150, 90);  // fast sweeper
    t.Straight(120);
    t.Bend(45, -50);  // S-bend
    t.Bend(45, 50);
    t.Straight(60);
    t.Bend(50, 90);
    t.Straight(260);  // back straight
    t.Bend(60, 90);
    t.Straight(westStraight / 2);

    TrackLayout track;
    track.name = "Track01";
    track.centreLine = t.Closed();
    track.roadWidth = 12;
    track.scenerySeed = 1001;
    track.timeOfDayTint = {1.0f, 0.97f, 0.9f};  // late morning, a little warm
    track.landmark = LandmarkKind::Temple;
    return track;
}
