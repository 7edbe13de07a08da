#pragma once
#include <algorithm>
#include <cmath>

// A linear RGBA colour, each channel nominally 0..1 (alpha 1 = opaque).
struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    // Alpha defaults to opaque, so Color{1, 0, 0} is solid red.
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    // The engine's yellow is a warm one (235/255 green, 4/255 blue), not pure (1, 1, 0).
    static constexpr Color yellow() { return {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    // Channel-wise linear interpolation with t clamped to 0..1.
    static constexpr Color Lerp(const Color& from, const Color& to, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }

    // The colour seen through a tint: channel by channel, alpha too (white changes nothing).
    static constexpr Color Tinted(const Color& c, const Color& tint) {
        return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    }

    // Exact equality; use Approximately for colours that went through arithmetic.
    constexpr bool operator==(const Color&) const = default;
    // True when no channel differs by more than tolerance.
    static bool Approximately(const Color& x, const Color& y, float tolerance = 1e-4f) {
        return std::max({std::fabs(x.r - y.r), std::fabs(x.g - y.g), std::fabs(x.b - y.b), std::fabs(x.a - y.a)}) <=
               tolerance;
    }
};
