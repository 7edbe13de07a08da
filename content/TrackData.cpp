#include "content/TrackData.h"

#include <algorithm>
#include <cmath>

#include "common/SceneNames.h"
#include "content/TrackPickups.h"
#include "platform/core/MathUtil.h"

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
    static float Radians(float degrees) { return degrees * MathUtil::PI / 180.0f; }
    void Advance(float heading, float metres) {
        position_ += Vector3{std::sin(heading), 0, std::cos(heading)} * metres;
        points_.push_back(position_);
    }

    Vector3 position_;
    float heading_;
    std::vector<Vector3> points_;
};

// Lays a centre line as a designer sketches it on a map: the corners of a closed polygon, each
// rounded off by an arc of its own radius. The lap starts halfway along the first edge (corner
// 0 to corner 1), heading for corner 1.
struct Corner {
    float x, z;    // metres
    float radius;  // of the arc that rounds the corner, metres
};

class CornerLoop {
public:
    // centre: where the middle of the layout's bounds is put (the middle of its minimap view).
    static std::vector<Vector3> Build(const std::vector<Corner>& corners, const Vector3& centre) {
        const size_t n = corners.size();
        std::vector<Arc> arcs;
        for (size_t i = 0; i < n; ++i) arcs.push_back(ArcAt(corners, i));
        std::vector<Vector3> points;
        const Vector3 start = (At(corners, 0) + At(corners, 1)) * 0.5f;
        Line(start, arcs[1].entry, points);
        for (size_t j = 1; j <= n; ++j) {
            const size_t i = j % n, next = (i + 1) % n;
            ArcPoints(arcs[i], points);
            Line(arcs[i].exit, next == 1 ? start : arcs[next].entry, points);
        }
        Vector3 low = points.front(), high = points.front();
        for (const Vector3& p : points) {
            low = {std::min(low.x, p.x), 0, std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), 0, std::max(high.z, p.z)};
        }
        const Vector3 shift = centre - (low + high) * 0.5f;
        for (Vector3& p : points) p += Vector3{shift.x, 0, shift.z};
        return points;
    }

private:
    static constexpr float kStep = 4;  // metres between control points
    struct Arc {
        Vector3 entry, exit, centre;
        float radius, turn;  // turn: radians, positive anticlockwise seen from above
    };
    static Vector3 At(const std::vector<Corner>& c, size_t i) { return {c[i % c.size()].x, 0, c[i % c.size()].z}; }

    static Arc ArcAt(const std::vector<Corner>& corners, size_t i) {
        const size_t n = corners.size();
        const Vector3 before = At(corners, i + n - 1), corner = At(corners, i), after = At(corners, i + 1);
        const Vector3 in = (corner - before).normalized(), out = (after - corner).normalized();
        const float turn = std::atan2(in.x * out.z - in.z * out.x, in.x * out.x + in.z * out.z);
        const float radius = corners[i].radius;
        const float tangent = radius * std::tan(std::fabs(turn) * 0.5f);
        const float side = turn > 0 ? 1.0f : -1.0f;
        const Vector3 entry = corner - in * tangent;
        return {entry, corner + out * tangent, entry + Vector3{-in.z * side, 0, in.x * side} * radius, radius, turn};
    }
    // Points from a towards b, without b.
    static void Line(const Vector3& a, const Vector3& b, std::vector<Vector3>& points) {
        const int steps = std::max(1, static_cast<int>(std::ceil(Vector3::Distance(a, b) / kStep)));
        for (int s = 0; s < steps; ++s) points.push_back(Vector3::LerpUnclamped(a, b, static_cast<float>(s) / static_cast<float>(steps)));
    }
    // Points round the arc from its entry, without its exit.
    static void ArcPoints(const Arc& arc, std::vector<Vector3>& points) {
        if (std::fabs(arc.turn) < 1e-4f) return;
        const float from = std::atan2(arc.entry.z - arc.centre.z, arc.entry.x - arc.centre.x);
        const int steps = std::max(1, static_cast<int>(std::ceil(arc.radius * std::fabs(arc.turn) / kStep)));
        for (int s = 0; s < steps; ++s) {
            const float a = from + arc.turn * static_cast<float>(s) / static_cast<float>(steps);
            points.push_back(arc.centre + Vector3{std::cos(a), 0, std::sin(a)} * arc.radius);
        }
    }
};
// The first track's centre line, laid by a driver's description rather than sketched on a map.
// Outskirts circuit, 1.78 km, flat: start on a long straight, a hairpin, a fast sweeper, an
// S-bend and three medium corners. The two lengths marked "closes" are solved so the lap ends
// where it began.
std::vector<Vector3> OutskirtsCentreLine() {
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
    return t.Closed();
}

// One track as a designer sets it. The other tracks are sketched as rounded polygons, centred
// where the minimap of their levels looks.
struct TrackRow {
    std::vector<Corner> corners;  // empty: the first track's own centre line
    Vector3 centre;               // the middle of the sketch's bounds, metres
    float roadWidth;
    std::uint64_t scenerySeed;
    Color timeOfDayTint;
    float sunPitch, sunYaw;
    int houses, trees;
    LandmarkKind landmark;
};

// Track n is row n - 1. Each lies inside the minimap view of the career levels raced on it.
// clang-format off
const TrackRow kTracks[TrackData::kTrackCount] = {
    // Outskirts circuit, 1.78 km, flat; late morning, a little warm.
    {{}, {}, 12, 1001, {1.0f, 0.97f, 0.9f}, 38, -35, 70, 160, LandmarkKind::Temple},
    // Canal road, 2.06 km, clockwise: a long top straight, a fast right, a 35 m hairpin into an
    // inner loop; early morning, cool and clear.
    {{{0, 0, 50}, {500, 0, 110}, {640, -260, 60}, {420, -330, 35}, {380, -120, 45}, {250, -150, 80}, {150, -420, 60},
      {0, -400, 50}},
     {600, 0, -600}, 12, 2002, {0.92f, 0.98f, 1.05f}, 18, 80, 40, 220, LandmarkKind::Viaduct},
    // Market town, 2.32 km, clockwise: square town corners, a 32 m kink round a block, a wide
    // sweeper; noon, bright and dusty.
    {{{0, -100, 40}, {0, 250, 40}, {200, 250, 32}, {200, 150, 60}, {420, 150, 60}, {420, 380, 50}, {620, 380, 160},
      {700, -50, 45}, {400, -200, 60}},
     {550, 0, -600}, 12, 3003, {1.05f, 1.0f, 0.92f}, 62, 10, 140, 90, LandmarkKind::ClockTower},
    // Bypass, 2.48 km, clockwise: a 900 m straight between two 35-45 m hairpins; late afternoon,
    // golden.
    {{{0, -450, 45}, {0, 550, 35}, {120, 550, 35}, {120, 250, 150}, {300, 50, 60}, {300, -200, 50}, {150, -250, 80},
      {150, -500, 40}, {60, -550, 40}},
     {300, 0, -850}, 13, 4004, {1.08f, 0.88f, 0.72f}, 16, -100, 50, 200, LandmarkKind::Hoardings},
    // Old quarter, 1.82 km, clockwise and twisty: ten medium corners, narrow road; hazy mid-morning.
    {{{0, 0, 35}, {-300, 0, 50}, {-300, 200, 60}, {-150, 250, 45}, {-100, 400, 40}, {100, 400, 70}, {150, 150, 45},
      {250, 100, 40}, {250, -100, 50}, {100, -150, 60}},
     {400, 0, -700}, 11, 5005, {1.0f, 0.95f, 0.98f}, 30, 40, 160, 70, LandmarkKind::Stupa},
    // Country road, 2.72 km, clockwise: 150-250 m sweepers and one 40 m hairpin; green countryside
    // after rain.
    {{{0, 0, 200}, {600, 0, 250}, {900, -300, 150}, {700, -600, 40}, {550, -450, 60}, {300, -600, 200},
      {-100, -500, 45}, {-150, -250, 150}},
     {400, 0, -1000}, 13, 6006, {0.95f, 1.05f, 0.9f}, 45, -60, 25, 260, LandmarkKind::Windmill},
    // Hill fort, 2.40 km, anticlockwise: steps of short straights and tight lefts and rights;
    // sunset over the fort.
    {{{0, 0, 60}, {0, 400, 60}, {-250, 500, 45}, {-400, 300, 120}, {-300, 100, 40}, {-500, 0, 45}, {-450, -250, 80},
      {-150, -200, 40}, {-100, -350, 50}, {50, -300, 60}},
     {100, 0, 800}, 12, 7007, {1.1f, 0.82f, 0.72f}, 12, 120, 60, 150, LandmarkKind::Fort},
    // Railway yards, 2.56 km, anticlockwise: a long straight and a twisty far side; overcast,
    // blue-grey.
    {{{0, 0, 80}, {740, 0, 40}, {580, 160, 50}, {640, 320, 45}, {320, 640, 100}, {100, 480, 60}, {-160, 530, 40},
      {-210, 260, 150}},
     {-100, 0, 1000}, 12, 8008, {0.85f, 0.88f, 1.0f}, 50, 160, 90, 110, LandmarkKind::WaterTank},
    // Bazaar blocks, 2.82 km, clockwise: a big block with a square inlet and a round one; warm
    // afternoon.
    {{{0, 0, 60}, {620, 0, 60}, {620, 230, 45}, {390, 230, 45}, {390, 390, 45}, {620, 390, 50}, {620, 620, 60},
      {0, 620, 80}, {0, 430, 45}, {190, 350, 90}, {0, 230, 45}},
     {100, 0, -1350}, 12, 9009, {1.02f, 0.92f, 0.85f}, 28, -140, 150, 100, LandmarkKind::RadioMast},
    // Fairground, 2.92 km, anticlockwise: every kind of corner, 35 m to 150 m; dusk, the fair
    // lights coming on.
    {{{0, 0, 100}, {600, -100, 45}, {700, 200, 35}, {500, 250, 60}, {650, 550, 150}, {300, 700, 45}, {250, 450, 40},
      {0, 500, 60}, {-250, 300, 120}, {-200, 50, 50}},
     {-400, 0, 1450}, 12, 10010, {0.88f, 0.8f, 1.0f}, 14, -80, 80, 140, LandmarkKind::FerrisWheel},
};
// clang-format on

// The footprint radius of each landmark, metres: it keeps that far clear of the road.
float FootprintOf(LandmarkKind kind) {
    switch (kind) {
        case LandmarkKind::Viaduct: return 34;
        case LandmarkKind::Fort: return 27;
        case LandmarkKind::Hoardings: return 24;
        default: return 20;
    }
}
}  // namespace

TrackLayout TrackData::Track(int number) {
    if (number < 1 || number > kTrackCount) number = 1;
    const TrackRow& row = kTracks[number - 1];
    TrackLayout track;
    track.name = SceneNames::Track(number);
    track.centreLine = row.corners.empty() ? OutskirtsCentreLine() : CornerLoop::Build(row.corners, row.centre);
    track.roadWidth = row.roadWidth;
    track.scenerySeed = row.scenerySeed;
    track.timeOfDayTint = row.timeOfDayTint;
    track.sunPitch = row.sunPitch;
    track.sunYaw = row.sunYaw;
    track.houses = row.houses;
    track.trees = row.trees;
    track.landmark = row.landmark;
    track.landmarkRadius = FootprintOf(row.landmark);
    track.nitroPickups = TrackPickups::Spots(number);
    return track;
}

const TrackAir& TrackData::Air() {
    // A warm, low-ish sun's light and a haze that matches the horizon.
    static const TrackAir air{{0.5f, 0.48f, 0.46f}, {0.45f, 0.68f, 0.93f}, {0.93f, 0.87f, 0.74f}, 150, 650};
    return air;
}
