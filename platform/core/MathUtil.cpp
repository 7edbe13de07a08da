/*
 * Scalar maths on floats, built up from a few small helpers: the angle functions reduce to
 * DeltaAngle, which rests on Repeat and Clamp, and the int conversions share one saturating cast.
 * Nothing is kept between calls; SmoothDamp's velocity lives with the caller, who must pass the
 * same variable each step. PerlinNoise hashes the four corners of a grid cell and blends their
 * gradients.
 */
#include "platform/core/MathUtil.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Float → int without undefined behaviour: out-of-range values saturate, NaN gives 0.
int SaturatingToInt(float integral) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(integral)) return 0;
    if (integral <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    // 2^31 is the first float above INT_MAX.
    if (integral >= 2147483648.0f) return std::numeric_limits<int>::max();
    return static_cast<int>(integral);
}

// The reference permutation of the improved-noise algorithm; indices wrap at 256.
constexpr std::array<unsigned char, 256> kPermutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// With 256 entries and no repeats, each value 0..255 must be present.
constexpr bool IsPermutation(const std::array<unsigned char, 256>& table) {
    std::array<bool, 256> seen{};
    for (unsigned char v : table) {
        if (seen[v]) return false;
        seen[v] = true;
    }
    return true;
}
static_assert(IsPermutation(kPermutation), "every value 0..255 must appear exactly once");

// Masking as unsigned wraps negative cells too: -1 becomes 255.
int Hash(int i) { return kPermutation[static_cast<unsigned>(i) & 255u]; }

// 6t^5 − 15t^4 + 10t^3: zero first and second derivatives at the cell edges.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// The improved-noise gradient set (cube edge midpoints) on the z = 0 plane.
float Gradient(int hash, float x, float y) {
    // The low four bits pick the gradient: 0 gives x + y, 1 gives -x + y, and 4 gives x alone
    // because v is 0.
    const int h = hash & 15;
    const float u = h < 8 ? x : y;
    const float v = h < 4 ? y : (h == 12 || h == 14 ? x : 0.0f);
    return ((h & 1) ? -u : u) + ((h & 2) ? -v : v);
}

}  // namespace

float MathUtil::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float MathUtil::LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float MathUtil::InverseLerp(float a, float b, float value) {
    // Avoids dividing by zero. A reversed range works: InverseLerp(10, 0, 2.5) is -7.5 / -10 =
    // 0.75.
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float MathUtil::MoveTowards(float current, float target, float maxDelta) {
    // Landing on target here prevents overshoot. A negative maxDelta never passes this test, so
    // the step below moves away.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float MathUtil::Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int MathUtil::Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float MathUtil::Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

// floor rounds towards minus infinity, so negatives wrap upwards: Repeat(-30, 360) is -30 + 360 =
// 330. The clamp catches rounding errors that fall just outside the range.
float MathUtil::Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float MathUtil::PingPong(float t, float length) {
    // One full cycle is there and back. PingPong(7, 5) wraps to 7, then gives 5 - |7 - 5| = 3.
    const float wrapped = Repeat(t, length * 2.0f);
    return length - std::fabs(wrapped - length);
}

float MathUtil::DeltaAngle(float current, float target) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20
    // below.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float MathUtil::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MathUtil::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (std::fabs(delta) <= maxDelta) return target;
    // Aims at the equivalent of target nearest to current: from 350 to 10 by 5 it heads for 370
    // and gives 355, where the plain target would give 345.
    return MoveTowards(current, current + delta, maxDelta);
}

float MathUtil::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                           float deltaTime) {
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Padé-style approximation of e^−x, good for the small x of one frame.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    // The speed limit works by shortening the distance: with maxSpeed 10 and smoothTime 0.5, a gap
    // of 100 is treated as a gap of 5. The spring then pulls towards clampedTarget, not the real
    // target.
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float clampedTarget = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    // Must follow temp, which needs the old velocity, and come before the overshoot check, which
    // may reset it.
    velocity = (velocity - omega * temp) * decay;
    float output = clampedTarget + (change + temp) * decay;
    // Never step past the real target.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

float MathUtil::SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                                float deltaTime) {
    // The target is shifted to within half a turn of current, so the result can lie outside
    // 0..360.
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed, deltaTime);
}

int MathUtil::RoundToInt(float f) {
    // nearbyint follows the default rounding mode, round-to-nearest-even; nothing here changes it.
    return SaturatingToInt(std::nearbyint(f));
}

int MathUtil::FloorToInt(float f) { return SaturatingToInt(std::floor(f)); }

int MathUtil::CeilToInt(float f) { return SaturatingToInt(std::ceil(f)); }

float MathUtil::Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

bool MathUtil::Approximately(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    // The tiny second term lets two zeros compare equal, since 0 < 0 would be false.
    return std::fabs(b - a) < std::max(1e-6f * scale, Epsilon * 8.0f);
}

float MathUtil::PerlinNoise(float x, float y) {
    // Non-finite coordinates have no grid cell, so they get the middle value.
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const float floorX = std::floor(x);
    const float floorY = std::floor(y);
    // The lattice repeats every 256 cells; fmod keeps huge coordinates in int range.
    const int cellX = static_cast<int>(std::fmod(floorX, 256.0f));
    // fmod keeps the sign, so cells may be negative here; Hash wraps them.
    const int cellY = static_cast<int>(std::fmod(floorY, 256.0f));
    const float fx = x - floorX;
    const float fy = y - floorY;
    const float u = Fade(fx);
    const float v = Fade(fy);

    // a and b stand for the cell's left and right columns; adding 1 to either selects the upper
    // corner.
    const int a = Hash(cellX) + cellY;
    const int b = Hash(cellX + 1) + cellY;
    // Each gradient takes the offset from its own corner, hence fx - 1 on the right. On a grid
    // point the corner with full weight has offset zero, so the raw noise is 0 and the result 0.5.
    const float bottom = LerpUnclamped(Gradient(Hash(a), fx, fy), Gradient(Hash(b), fx - 1.0f, fy), u);
    const float top =
        LerpUnclamped(Gradient(Hash(a + 1), fx, fy - 1.0f), Gradient(Hash(b + 1), fx - 1.0f, fy - 1.0f), u);
    // The raw noise lies in about −1..1.
    return (LerpUnclamped(bottom, top, v) + 1.0f) * 0.5f;
}
