/*
 * Checks the seeded generator and the shared Random that follows the same sequence. Seeds are
 * fixed throughout, so each run draws the same numbers and the statistical bounds do not fail now
 * and then by chance. The cases go from raw 32-bit output through int ranges, whose second end is
 * left out, to floats, whose two ends are both included.
 */
#include "platform/core/Random.h"
#include "platform/core/RandomGenerator.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>
#include <vector>

TEST(RandomGenerator, GivesTheSameSequenceOnEveryPlatform) {
    // Pinned outputs of xoshiro128** seeded through splitmix64: a replay from a seed must not
    // change with the compiler, the standard library or the CPU.
    RandomGenerator generator(42);
    const std::vector<uint32_t> expected = {0x69e85a2a, 0xf843fad0, 0x0105185f, 0x8a1f1ea6, 0xa66be2a9};
    for (uint32_t value : expected) EXPECT_EQ(generator.NextUInt32(), value);

    // Pins the way from raw bits to a range as well: another reduction, or another number of draws
    // per call, would shift this list.
    RandomGenerator ranges(7);
    for (int value : {4, 3, 6, 8, 4, 2, 7, 0, 1, 3}) EXPECT_EQ(ranges.Range(0, 10), value);
}

TEST(RandomGenerator, SameSeedSameSequenceAndInitStateRestarts) {
    RandomGenerator a(123456789), b(123456789), other(123456790);
    std::vector<uint32_t> first;
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        first.push_back(a.NextUInt32());
        EXPECT_EQ(b.NextUInt32(), first.back());
        // One difference in a hundred draws is enough, as single values may agree by chance.
        differs |= other.NextUInt32() != first.back();
    }
    EXPECT_TRUE(differs);
    a.InitState(123456789);
    for (uint32_t value : first) EXPECT_EQ(a.NextUInt32(), value);
}

TEST(RandomGenerator, IntRangeExcludesTheMaximumAndCoversEveryValue) {
    RandomGenerator generator(1);
    // The last two sit against the limits of int, where max + 1 or min - 1 would overflow.
    const struct {
        int min, max;
    } ranges[] = {{0, 10}, {-3, 2}, {1, 2}, {INT_MAX - 3, INT_MAX}, {INT_MIN, INT_MIN + 4}};
    for (const auto& range : ranges) {
        std::map<int, int> seen;
        for (int i = 0; i < 5000; ++i) {
            const int value = generator.Range(range.min, range.max);
            ASSERT_GE(value, range.min);
            ASSERT_LT(value, range.max);
            ++seen[value];
        }
        // {-3, 2} must yield 5 distinct values, -3 to 1. With 5000 draws over at most 10 values,
        // missing one by chance is practically impossible.
        EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(range.max) - range.min) << range.min;
    }
}

TEST(RandomGenerator, IntRangeOfEqualEndsIsThatValue) {
    RandomGenerator generator(2);
    EXPECT_EQ(generator.Range(5, 5), 5);
    EXPECT_EQ(generator.Range(INT_MIN, INT_MIN), INT_MIN);
}

TEST(RandomGenerator, IntRangeWithMaxBelowMinDrawsFromAboveMaxUpToMin) {
    RandomGenerator generator(3);
    std::map<int, int> seen;
    // The first argument stays included and the second excluded, so 5 and 2 give 3, 4 and 5.
    for (int i = 0; i < 3000; ++i) ++seen[generator.Range(5, 2)];
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.begin()->first, 3);
    EXPECT_EQ(seen.rbegin()->first, 5);
}

TEST(RandomGenerator, IntRangeOverTheWholeIntSpanDoesNotOverflow) {
    RandomGenerator generator(4);
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The span INT_MAX - INT_MIN is 2^32 - 1, which does not fit an int and needs unsigned or
        // wider arithmetic.
        const int value = generator.Range(INT_MIN, INT_MAX);
        EXPECT_LT(value, INT_MAX);
        negative |= value < 0;
        positive |= value > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomGenerator, IntRangeHasNoModuloBias) {
    // Over a span of 3·2^30, reducing 32 random bits modulo the span would make the lowest third
    // come out half of the time instead of a third.
    RandomGenerator generator(5);
    const int low = INT_MIN, high = 1 << 30;  // high − low = 3·2^30
    int inLowestThird = 0;
    const int draws = 30000;
    // The lowest third ends below -2^30. Over 30000 draws chance moves the share by about 0.003,
    // so a tolerance of 0.02 allows for that but not for a biased one half.
    for (int i = 0; i < draws; ++i) inLowestThird += generator.Range(low, high) < INT_MIN + (1 << 30);
    EXPECT_NEAR(inLowestThird / static_cast<double>(draws), 1.0 / 3, 0.02);
}

TEST(RandomGenerator, ValueReachesBothEnds) {
    // Seeds found by search whose first draw is exactly 0 and exactly 1.
    EXPECT_EQ(RandomGenerator(3054910).value(), 0.0f);
    EXPECT_EQ(RandomGenerator(19333426).value(), 1.0f);

    RandomGenerator generator(6);
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = generator.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
    }
    EXPECT_NEAR(sum / 20000, 0.5, 0.01);
}

TEST(RandomGenerator, FloatRangeIncludesBothEndsAndNothingOutside) {
    // One float step wide: every draw is one end or the other, and both come up.
    const float low = 1.0f, high = std::nextafter(1.0f, 2.0f);
    RandomGenerator generator(8);
    int lows = 0, highs = 0;
    for (int i = 0; i < 200; ++i) {
        const float v = generator.Range(low, high);
        ASSERT_TRUE(v == low || v == high) << v;
        (v == low ? lows : highs)++;
    }
    EXPECT_GT(lows, 0);
    EXPECT_GT(highs, 0);

    // The exact ends come from the exact ends of value().
    EXPECT_EQ(RandomGenerator(3054910).Range(0.5f, 1.5f), 0.5f);
    EXPECT_EQ(RandomGenerator(19333426).Range(0.5f, 1.5f), 1.5f);
    // Plain low + (high - low) * 1 would miss the end here: 16777216.6 rounds to 16777216 in
    // float, and adding -0.6 then rounds to 16777215.
    EXPECT_EQ(RandomGenerator(19333426).Range(-0.6f, 16777216.0f), 16777216.0f);
    EXPECT_EQ(generator.Range(2.5f, 2.5f), 2.5f);

    for (int i = 0; i < 1000; ++i) {
        const float v = generator.Range(1.5f, -0.5f);  // reversed ends work too
        ASSERT_GE(v, -0.5f);
        ASSERT_LE(v, 1.5f);
    }
}

TEST(Random, SharedGeneratorFollowsInitState) {
    Random::InitState(99);
    // Int, float and value() draws advance one shared state, so the replay has to repeat them in
    // this order.
    const int i = Random::Range(0, 1000);
    const float f = Random::Range(0.0f, 1.0f);
    const float v = Random::value();
    Random::InitState(99);
    EXPECT_EQ(Random::Range(0, 1000), i);
    EXPECT_EQ(Random::Range(0.0f, 1.0f), f);
    EXPECT_EQ(Random::value(), v);

    // The shared generator matches a separate one with the same seed, so a sequence can be
    // reproduced without touching the shared state.
    RandomGenerator same(99);
    EXPECT_EQ(same.Range(0, 1000), i);
}
