/*
 * Checks Vector2's lengths, products and interpolation against small values that can be worked out
 * by hand.
 */
#include "platform/core/Vector2.h"

#include <gtest/gtest.h>

TEST(Vector2, LengthsDirectionsAndDistances) {
    EXPECT_FLOAT_EQ(Vector2(3, 4).magnitude(), 5);
    EXPECT_EQ(Vector2(3, 4).normalized(), Vector2(0.6f, 0.8f));
    EXPECT_EQ(Vector2(1e-7f, 0).normalized(), Vector2::zero());  // too short to have a direction
    EXPECT_FLOAT_EQ(Vector2::Distance({1, 1}, {4, 5}), 5);
    EXPECT_EQ(Vector2::Dot({1, 2}, {3, -4}), -5);
}

TEST(Vector2, LerpClampsAndLerpUnclampedExtrapolates) {
    EXPECT_EQ(Vector2::Lerp({0, 0}, {10, -10}, 0.25f), Vector2(2.5f, -2.5f));
    // The factor 3 is held at 1 and gives the end point, whereas 1.5 below runs half the distance
    // past it.
    EXPECT_EQ(Vector2::Lerp({0, 0}, {10, -10}, 3), Vector2(10, -10));
    EXPECT_EQ(Vector2::LerpUnclamped({0, 0}, {10, -10}, 1.5f), Vector2(15, -15));
    EXPECT_EQ(2 * Vector2(1, -2) - Vector2(1, 1), Vector2(1, -5));
}
