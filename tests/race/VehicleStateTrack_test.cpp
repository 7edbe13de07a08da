#include <gtest/gtest.h>

#include <cmath>

#include "race/VehicleStateTrack.h"

namespace {
// The angle between two rotations, exact for tiny ones too.
double DegreesBetween(const Quaternion& a, const Quaternion& b) {
    const Quaternion d = Quaternion::Inverse(a) * b;
    return 2.0 * std::atan2(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), std::fabs(d.w)) * 180.0 / M_PI;
}
}  // namespace

// What playback gets back from a packed sample: the position exactly, the rotation within a
// hundredth of a degree, the velocities within half their step, the inputs within 1/254.
TEST(VehicleStateTrack, KeepsEachSampleAtThePrecisionPlaybackShows) {
    const VehicleState samples[] = {
        {{0, 0, 0}, Quaternion::identity(), {}, {}, 0, 0, 0, 0},
        {{1234.567f, -3.25f, 98765.4f}, Quaternion::Euler(10, 200, -35), {45.678f, -1.234f, 0.004f}, {0.5f, -6.9f, 3.001f},
         1, 0, 1, -1},
        {{-0.001f, 17.9f, -512.125f}, Quaternion::Euler(179, -89, 0.3f), {-300, 250, -0.3f}, {7, -7, 0}, 0.33f, 0.66f,
         0.5f, 0.25f},
        // q and -q: the same rotation
        {{5, 5, 5}, Quaternion(-0.5f, 0.5f, -0.5f, -0.5f), {}, {}, 0, 0, 0, 0},
    };
    VehicleStateTrack track;
    for (const VehicleState& s : samples) track.push_back(s);
    ASSERT_EQ(track.size(), std::size(samples));
    for (size_t i = 0; i < std::size(samples); ++i) {
        SCOPED_TRACE(i);
        const VehicleState& in = samples[i];
        const VehicleState out = track[i];
        EXPECT_EQ(out.Position, in.Position);
        EXPECT_LT(DegreesBetween(out.Rotation, in.Rotation), 0.01);
        EXPECT_LT(Vector3::Distance(out.Velocity, in.Velocity), 0.01f);
        EXPECT_LT(Vector3::Distance(out.AngularVelocity, in.AngularVelocity), 0.001f);
        for (auto [a, b] : {std::pair{out.Throttle, in.Throttle}, {out.Brake, in.Brake}, {out.Handbrake, in.Handbrake},
                            {out.Steer, in.Steer}})
            EXPECT_NEAR(a, b, 1.0f / 254);
    }
}

// A race's worth of samples holds at most one block more than it needs, also when a copied list
// (the ghost's best lap brought back) records on.
TEST(VehicleStateTrack, HoldsAtMostOneSpareBlock) {
    const size_t sampleBytes = 36, spare = VehicleStateTrack::kBlockSamples * sampleBytes + 4096;
    VehicleStateTrack track;
    for (int i = 0; i < 10'000; ++i) track.push_back({{float(i), 0, 0}, Quaternion::identity(), {}, {}, 0, 0, 0, 0});
    EXPECT_LE(track.capacityBytes(), 10'000 * sampleBytes + spare);

    VehicleStateTrack copy = track;
    for (int i = 0; i < 10'000; ++i) copy.push_back({{float(i), 1, 0}, Quaternion::identity(), {}, {}, 0, 0, 0, 0});
    EXPECT_LE(copy.capacityBytes(), 20'000 * sampleBytes + spare);
    EXPECT_EQ(copy[9'999].Position, Vector3(9'999, 0, 0));
    EXPECT_EQ(copy[10'000].Position, Vector3(0, 1, 0));

    copy.clear();
    EXPECT_TRUE(copy.empty());
    EXPECT_EQ(track.size(), 10'000u);
}
