/*
 * Checks scalar math helpers against hand-worked values. Pure functions mostly go through
 * ExpectTable, where a row holds three arguments and the result; those of two arguments are
 * wrapped in lambdas that ignore the third. SmoothDamp and its angle form are run frame by frame
 * instead, because they keep their state in a velocity passed by reference. The noise cases
 * combine statistical bounds with fixed values.
 */
#include "platform/core/MathUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace {

// For functions of two arguments, t is a filler and stays 0.
struct Case {
    float a, b, t;
    float expected;
};

// Takes a plain function pointer, so lambdas must have no captures. A failing row is reported with
// its arguments and the remaining rows still run.
void ExpectTable(const std::vector<Case>& cases, float (*f)(float, float, float), const char* name) {
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(f(c.a, c.b, c.t), c.expected) << name << "(" << c.a << ", " << c.b << ", " << c.t << ")";
}

}  // namespace

TEST(MathUtil, LerpAndInverseLerpClampToTheSegment) {
    // From 10 to 0 at 0.25: 10 + (0 - 10) * 0.25 = 7.5. A t of -1 or 2 is cut to the nearer end.
    ExpectTable({{0, 10, 0.5f, 5}, {0, 10, -1, 0}, {0, 10, 2, 10}, {10, 0, 0.25f, 7.5f}, {-4, 4, 1, 4}},
                MathUtil::Lerp, "Lerp");
    ExpectTable({{0, 10, 2, 20}, {0, 10, -0.5f, -5}}, MathUtil::LerpUnclamped, "LerpUnclamped");
    // Falling ranges work too: (2.5 - 10) / (0 - 10) = 0.75. Equal ends leave nothing to divide by
    // and give 0, even for a value outside them.
    ExpectTable({{0, 10, 5, 0.5f}, {0, 10, 20, 1}, {0, 10, -3, 0}, {10, 0, 2.5f, 0.75f}, {5, 5, 7, 0}, {5, 5, 5, 0}},
                MathUtil::InverseLerp, "InverseLerp");
}

TEST(MathUtil, MoveTowardsStopsExactlyAtTheTarget) {
    // The step is a distance without a sign: from -2 towards -8 by 4 gives -6.
    ExpectTable({{0, 10, 3, 3}, {10, 0, 3, 7}, {0, 10, 10, 10}, {0, 10, 20, 10}, {5, 5, 1, 5}, {-2, -8, 4, -6}},
                MathUtil::MoveTowards, "MoveTowards");
}

TEST(MathUtil, RepeatAndPingPongWrapNegativeAndLargeValues) {
    // Results lie from 0 up to but not including length: -1081 + 4 * 360 = 359, and an exact
    // multiple gives 0.
    ExpectTable({{370, 360, 0, 10},
                 {-10, 360, 0, 350},
                 {720, 360, 0, 0},
                 {-360, 360, 0, 0},
                 {2.5f, 1, 0, 0.5f},
                 {-0.25f, 1, 0, 0.75f},
                 {-1081, 360, 0, 359}},
                [](float t, float length, float) { return MathUtil::Repeat(t, length); }, "Repeat");
    // A full swing is twice the length. With length 3, 4 is 1 past the top and comes back to 2,
    // while 7.5 is 1.5 into the second swing.
    ExpectTable({{0, 3, 0, 0},
                 {1, 3, 0, 1},
                 {3, 3, 0, 3},
                 {4, 3, 0, 2},
                 {6, 3, 0, 0},
                 {7.5f, 3, 0, 1.5f},
                 {-1, 3, 0, 1},
                 {-4, 3, 0, 2}},
                [](float t, float length, float) { return MathUtil::PingPong(t, length); }, "PingPong");
}

TEST(MathUtil, DeltaAngleTakesTheShortWayRound) {
    // Whole turns drop out: 725 - (-725) = 1450, less 4 * 360 is 10. Exactly half a turn gives
    // +180 in both directions, not -180.
    ExpectTable({{0, 90, 0, 90},
                 {0, 270, 0, -90},
                 {350, 10, 0, 20},
                 {10, 350, 0, -20},
                 {0, 181, 0, -179},
                 {0, 180, 0, 180},
                 {0, -180, 0, 180},
                 {180, 0, 0, 180},
                 {0, 540, 0, 180},
                 {720, 30, 0, 30},
                 {-30, 30, 0, 60},
                 {-725, 725, 0, 10}},
                [](float c, float t, float) { return MathUtil::DeltaAngle(c, t); }, "DeltaAngle");
}

TEST(MathUtil, LerpAngleAndMoveTowardsAngleCrossZeroWithoutWrapping) {
    // Results are not brought back into one turn: 350 to 10 is +20, so halfway is 360 and not 0; 0
    // to 270 is -90, so halfway is -45.
    ExpectTable({{350, 10, 0.5f, 360}, {10, 350, 0.5f, 0}, {0, 270, 0.5f, -45}, {0, 90, 2, 90}, {0, 90, -1, 0}},
                MathUtil::LerpAngle, "LerpAngle");
    // A step short of the target goes on from the current angle, as 350 + 5 = 355. Once the step
    // covers the gap of 20, the result is the target as given, 10 and not 370.
    ExpectTable({{350, 10, 5, 355}, {10, 350, 5, 5}, {0, 270, 10, -10}, {350, 10, 30, 10}, {350, 10, 20, 10}},
                MathUtil::MoveTowardsAngle, "MoveTowardsAngle");
}

TEST(MathUtil, SmoothDampApproachesWithoutOvershootAndSettles) {
    for (float target : {10.0f, -10.0f}) {
        // velocity carries the motion from call to call, so it must not be reset inside the frame
        // loop.
        float current = 0, velocity = 0;
        for (int frame = 0; frame < 120; ++frame) {  // two seconds at 60 frames per second
            const float next = MathUtil::SmoothDamp(current, target, velocity, 0.3f, MathUtil::Infinity, 1.0f / 60);
            ASSERT_LE(std::fabs(next), std::fabs(target)) << "overshoot at frame " << frame;
            ASSERT_GE(std::fabs(next), std::fabs(current)) << "moved backwards at frame " << frame;
            current = next;
        }
        EXPECT_NEAR(current, target, 1e-3f);
        EXPECT_NEAR(velocity, 0.0f, 1e-2f);
    }
}

TEST(MathUtil, SmoothDampSnapsToTheTargetWhenAStepWouldPassIt) {
    float velocity = 1000;  // fast enough that one step would carry far past 10
    // Undamped, the step would be 1000 * 0.1 = 100 units against a gap of 10. The snap also clears
    // the velocity, which would otherwise push past the target in the next step.
    EXPECT_EQ(MathUtil::SmoothDamp(0, 10, velocity, 0.3f, MathUtil::Infinity, 0.1f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(MathUtil, SmoothDampIsStillForAZeroTimeStep) {
    float velocity = 3;
    EXPECT_EQ(MathUtil::SmoothDamp(2, 10, velocity, 0.3f, MathUtil::Infinity, 0), 2.0f);
    EXPECT_EQ(velocity, 3.0f);
}

TEST(MathUtil, SmoothDampKeepsBelowTheMaximumSpeed) {
    float current = 0, velocity = 0;
    for (int frame = 0; frame < 500; ++frame) {
        // At most 4 * 0.02 = 0.08 units per call, so 500 calls cover no more than 40.
        current = MathUtil::SmoothDamp(current, 1000, velocity, 0.5f, 4, 0.02f);
        ASSERT_LE(velocity, 4.0f);
    }
    // Ten seconds at no more than 4 units per second.
    EXPECT_GT(current, 30.0f);
    EXPECT_LE(current, 40.0f);
}

TEST(MathUtil, SmoothDampAngleTurnsTheShortWayAcrossZero) {
    float angle = 350, velocity = 0;
    for (int frame = 0; frame < 200; ++frame) {
        // The result is fed back unwrapped, so beyond 360 the target 10 still has to be read as
        // 370.
        const float next = MathUtil::SmoothDampAngle(angle, 10, velocity, 0.2f, MathUtil::Infinity, 0.02f);
        ASSERT_GE(next, angle);  // always increasing: 350 → 370, never down through 180
        angle = next;
    }
    EXPECT_NEAR(angle, 370.0f, 1e-2f);
}

TEST(MathUtil, RoundingHalvesGoToEvenAndConversionsSaturate) {
    // Halves go to the even neighbour: 0.5 to 0, but 1.5 and 2.5 both to 2. Values beyond int,
    // such as 3e9, stop at the nearer limit and NaN gives 0; a plain cast would be undefined for
    // both.
    const struct {
        float value;
        int round, floor, ceil;
    } cases[] = {
        {0.5f, 0, 0, 1},         {1.5f, 2, 1, 2},        {2.5f, 2, 2, 3},
        {-0.5f, 0, -1, 0},       {-1.5f, -2, -2, -1},    {-2.5f, -2, -3, -2},
        {0.49f, 0, 0, 1},        {0.51f, 1, 0, 1},       {-0.51f, -1, -1, 0},
        {3.0f, 3, 3, 3},         {3e9f, INT_MAX, INT_MAX, INT_MAX},
        {-3e9f, INT_MIN, INT_MIN, INT_MIN},              {NAN, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MathUtil::RoundToInt(c.value), c.round) << c.value;
        EXPECT_EQ(MathUtil::FloorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(MathUtil::CeilToInt(c.value), c.ceil) << c.value;
    }
}

TEST(MathUtil, SignOfZeroIsOne) {
    EXPECT_EQ(MathUtil::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so its sign bit does not count.
    EXPECT_EQ(MathUtil::Sign(-0.0f), 1.0f);
    EXPECT_EQ(MathUtil::Sign(2.5f), 1.0f);
    EXPECT_EQ(MathUtil::Sign(-0.001f), -1.0f);
}

TEST(MathUtil, ApproximatelyIsRelativeToTheMagnitude) {
    EXPECT_TRUE(MathUtil::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(MathUtil::Approximately(1.0f, 1.00001f));
    // At a million a gap of 0.5 passes and 2 does not, while near 1 a gap of 0.00001 is already
    // too wide.
    EXPECT_TRUE(MathUtil::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(MathUtil::Approximately(1e6f, 1e6f + 2.0f));
    EXPECT_TRUE(MathUtil::Approximately(0.0f, -0.0f));
    EXPECT_FALSE(MathUtil::Approximately(0.0f, 1e-30f));
}

TEST(MathUtil, PerlinNoiseStaysInZeroToOneAndSpansIt) {
    float lowest = 1, highest = 0;
    double sum = 0;
    int samples = 0;
    // Neither step divides 1, so the samples fall at many different places inside the grid cells,
    // on both sides of zero.
    for (float x = -64; x < 64; x += 0.173f) {
        for (float y = -8; y < 8; y += 0.131f) {
            const float n = MathUtil::PerlinNoise(x, y);
            lowest = std::fmin(lowest, n);
            highest = std::fmax(highest, n);
            sum += n;
            ++samples;
        }
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 1.0f);
    EXPECT_LT(lowest, 0.15f);
    EXPECT_GT(highest, 0.85f);
    EXPECT_NEAR(sum / samples, 0.5, 0.02);
}

TEST(MathUtil, PerlinNoiseIsAFixedSmoothFunction) {
    // Pinned values: the table and gradients are part of the game's behaviour (AI wander).
    EXPECT_FLOAT_EQ(MathUtil::PerlinNoise(0.5f, 0.5f), 0.5625f);
    EXPECT_NEAR(MathUtil::PerlinNoise(1.3f, 2.7f), 0.7969895f, 1e-6f);
    EXPECT_NEAR(MathUtil::PerlinNoise(-3.25f, 7.75f), 0.2798972f, 1e-6f);
    EXPECT_NEAR(MathUtil::PerlinNoise(100.1f, 42.42f), 0.3474328f, 1e-6f);
    // Grid points sit at the midpoint; the lattice repeats every 256 units.
    EXPECT_EQ(MathUtil::PerlinNoise(3, -7), 0.5f);
    // The shifts are 1.25 + 256 and -2.5 - 256. All four numbers are exact in float, so the
    // results can be compared exactly.
    EXPECT_EQ(MathUtil::PerlinNoise(1.25f, -2.5f), MathUtil::PerlinNoise(257.25f, -258.5f));
    // Continuous: a small step gives a small change.
    for (float x = 0; x < 4; x += 0.05f)
        EXPECT_NEAR(MathUtil::PerlinNoise(x, 1.7f), MathUtil::PerlinNoise(x + 1e-3f, 1.7f), 1e-2f) << x;
    // Far-away and non-finite inputs give ordinary values.
    const float far = MathUtil::PerlinNoise(1e20f, -3e12f);
    // Coordinates this large do not fit a 32-bit int, so finding the cell needs more than a plain
    // cast.
    EXPECT_GE(far, 0.0f);
    EXPECT_LE(far, 1.0f);
    EXPECT_EQ(MathUtil::PerlinNoise(NAN, 1), 0.5f);
}
