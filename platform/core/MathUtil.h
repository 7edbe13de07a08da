#pragma once
#include <limits>

// Scalar helpers with the engine's exact semantics (clamped interpolation, wrapping angles,
// critically damped smoothing, halves-to-even rounding). All in 32-bit floats like the game;
// angles in degrees. Nothing here reads the engine clock: callers pass their time step.
class MathUtil {
public:
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // Speeds: metres per second to kilometres and to miles per hour (1 mph = 0.44704 m/s).
    static constexpr float MsToKmh = 3.6f;
    static constexpr float MsToMph = 2.23694f;
    // The smallest positive float (a denormal): "anything above zero".
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // --- interpolation -------------------------------------------------------------------
    // a + (b - a)·t with t clamped to 0..1.
    static float Lerp(float a, float b, float t);
    static float LerpUnclamped(float a, float b, float t);
    // Where value lies between a and b, clamped to 0..1; 0 when a == b.
    static float InverseLerp(float a, float b, float value);
    // Moves current towards target by at most maxDelta (a negative maxDelta moves away).
    static float MoveTowards(float current, float target, float maxDelta);

    // --- clamping and wrapping -----------------------------------------------------------
    // min when value < min, else max when value > max, else value.
    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Clamp01(float value);
    // t wrapped into [0, length]: t − floor(t/length)·length.
    static float Repeat(float t, float length);
    // t bouncing between 0 and length: 0 → length → 0 every 2·length.
    static float PingPong(float t, float length);

    // --- angles (degrees) ----------------------------------------------------------------
    // The shortest signed turn from current to target, in (−180, 180].
    static float DeltaAngle(float current, float target);
    // Lerp the short way round; the result is not wrapped into 0..360.
    static float LerpAngle(float a, float b, float t);
    // MoveTowards the short way round; returns target itself once within maxDelta.
    static float MoveTowardsAngle(float current, float target, float maxDelta);

    // --- smoothing -----------------------------------------------------------------------
    // Critically damped spring towards target that reaches it in about smoothTime seconds and
    // never overshoots it. velocity (units per second) is the caller's state, updated here;
    // maxSpeed caps the speed (pass Infinity for none); deltaTime is this step in seconds.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    // SmoothDamp towards the nearest equivalent of target (degrees, velocity in degrees per second).
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                                 float deltaTime);

    // --- rounding ------------------------------------------------------------------------
    // Conversions to int saturate at the int range and give 0 for NaN.
    // Nearest integer, halves to the even neighbour (0.5 → 0, 1.5 → 2, 2.5 → 2, −0.5 → 0).
    static int RoundToInt(float f);
    static int FloorToInt(float f);
    static int CeilToInt(float f);
    // 1 for zero and positive values, −1 for negative ones.
    static float Sign(float f);
    // True when a and b differ by less than a millionth of the larger magnitude (or both are ~0).
    static bool Approximately(float a, float b);

    // --- noise ---------------------------------------------------------------------------
    // Smooth 2D gradient noise: the same (x, y) always gives the same value, roughly 0..1,
    // 0.5 on integer grid points; the pattern repeats every 256 units.
    static float PerlinNoise(float x, float y);
};
