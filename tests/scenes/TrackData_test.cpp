#include <gtest/gtest.h>

#include <cmath>

#include "content/TrackData.h"
#include "platform/core/MathUtil.h"
#include "scenes/TrackCentreLine.h"

namespace {
// Degrees the line turns between two distances (right positive).
float Turn(const TrackCentreLine& line, const TrackCentreLine::Stretch& s) {
    float radians = 0;
    const float spacing = line.length() / static_cast<float>(line.samples().size());
    for (const auto& sample : line.samples())
        if (sample.distance >= s.start && sample.distance <= s.end) radians += sample.curvature * spacing;
    return radians * 180 / MathUtil::PI;
}
}  // namespace

TEST(Track01, IsAClosedLapOfOneAndAHalfToThreeKilometresWithoutSeams) {
    const TrackLayout track = TrackData::Track(1);
    ASSERT_GT(track.centreLine.size(), 100u);
    // The last point is one step short of the first: the lap closes without a jump.
    EXPECT_LT(Vector3::Distance(track.centreLine.back(), track.centreLine.front()), 4.5f);
    float longest = 0;
    for (size_t k = 0; k < track.centreLine.size(); ++k)
        longest = std::max(longest, Vector3::Distance(track.centreLine[k], track.centreLine[(k + 1) % track.centreLine.size()]));
    EXPECT_LT(longest, 4.5f);

    const TrackCentreLine line(track.centreLine);
    EXPECT_GE(line.length(), 1500);
    EXPECT_LE(line.length(), 3000);
    EXPECT_GT(track.roadWidth, 8);
}

TEST(Track01, HasLongStraightsAHairpinAFastSweeperAndAnSBend) {
    const TrackCentreLine line(TrackData::Track(1).centreLine);
    // Straights: the start straight runs through the start line, over 400 m.
    float longest = 0;
    for (const auto& s : line.Straights(500, 100)) longest = std::max(longest, s.end - s.start);
    EXPECT_GT(longest, 400);

    bool hairpin = false, sweeper = false, medium = false;
    for (const auto& bend : line.Bends(200, 0)) {
        const float turn = std::fabs(Turn(line, bend));
        hairpin |= bend.minRadius < 30 && turn > 150;
        sweeper |= bend.minRadius > 120 && turn > 60;
        medium |= bend.minRadius > 35 && bend.minRadius < 70 && turn > 60;
    }
    EXPECT_TRUE(hairpin);
    EXPECT_TRUE(sweeper);
    EXPECT_TRUE(medium);

    // An S-bend: a left and a right of under 60 m radius within 60 m of each other.
    bool sBend = false;
    for (const auto& a : line.samples())
        for (const auto& b : line.samples())
            sBend |= a.curvature < -1.0f / 60 && b.curvature > 1.0f / 60 && std::fabs(a.distance - b.distance) < 60;
    EXPECT_TRUE(sBend);
}

TEST(TrackCentreLine, ACircleHasItsRadiusEverywhereAndMeasuresDistancesSideways) {
    std::vector<Vector3> circle;
    for (int i = 0; i < 90; ++i) {
        const float a = 2 * MathUtil::PI * static_cast<float>(i) / 90;
        circle.push_back({50 * std::sin(a), 0, 50 * std::cos(a)});  // clockwise seen from above: a right-hand bend
    }
    const TrackCentreLine line(circle);
    EXPECT_NEAR(line.length(), 2 * MathUtil::PI * 50, 1);
    for (const auto& s : line.samples()) EXPECT_NEAR(s.curvature, 1.0f / 50, 0.002f);  // chords of a polygon
    EXPECT_NEAR(line.DistanceTo({0, 0, 0}, 100), 50, 0.5f);
    EXPECT_NEAR(line.DistanceTo({0, 7, 60}, 100), 10, 0.5f);  // height does not count
    EXPECT_EQ(line.DistanceTo({0, 0, 0}, 20), 20);            // beyond the range
    // The whole lap is one bend; nothing is straight.
    ASSERT_EQ(line.Bends(60, 0).size(), 1u);
    EXPECT_NEAR(line.Bends(60, 0)[0].minRadius, 50, 5);
    EXPECT_TRUE(line.Straights(500, 1).empty());
    // Round a right-hand bend, the right points to the centre.
    const auto s = line.At(0);
    EXPECT_NEAR(Vector3::Dot(s.right, (Vector3::zero() - s.position).normalized()), 1, 0.01f);
}
