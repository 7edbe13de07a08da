/*
 * Pins down Color's defaults, its clamped blending and its tolerant comparison.
 */
#include "platform/core/Color.h"

#include <gtest/gtest.h>

TEST(Color, ThreeChannelsMeanOpaqueAndDefaultIsClear) {
    EXPECT_EQ(Color(1, 0, 0), Color::red());
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f).a, 1.0f);
    EXPECT_EQ(Color(), Color::clear());
}

TEST(Color, LerpClampsAndApproximatelyToleratesRounding) {
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2), Color::white());
    EXPECT_EQ(Color::Lerp(Color::white(), Color::clear(), -1), Color::white());

    const Color faded = Color::Lerp(Color::yellow(), Color::clear(), 0.1f);
    // A tenth of the way to clear leaves 0.9 of each channel, alpha included. Float rounding rules
    // out an exact comparison, yet the 0.01 alpha difference below must still be noticed.
    EXPECT_TRUE(Color::Approximately(faded, Color(0.9f, 0.9f * 235 / 255, 0.9f * 4 / 255, 0.9f)));
    EXPECT_FALSE(Color::Approximately(faded, Color(0.9f, 0.9f * 235 / 255, 0.9f * 4 / 255, 0.91f)));
}
