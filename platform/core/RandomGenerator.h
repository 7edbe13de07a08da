#pragma once
#include <array>
#include <cstdint>

// A small seedable generator (xoshiro128** seeded through splitmix64) with the engine's range
// semantics. Integer arithmetic only up to the last step, so a seed gives the same sequence on
// every platform and compiler.
class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 0) { InitState(seed); }

    // Restarts the sequence; equal seeds give equal sequences.
    void InitState(uint64_t seed);

    // A uniform integer in [min, max): max itself never comes out; min when min == max.
    // With max < min the range is mirrored: a uniform integer in (max, min].
    int Range(int min, int max);
    // A uniform float between min and max, both ends included (either order).
    float Range(float min, float max);
    // A uniform float in [0, 1], both ends included (a multiple of 2^-24).
    float value();

    // The raw 32 uniform bits behind every draw.
    uint32_t NextUInt32();
    // A uniform integer in [0, bound) without modulo bias; 0 when bound is 0.
    uint32_t NextBelow(uint32_t bound);

private:
    std::array<uint32_t, 4> state_{};  // xoshiro128** state, never all zero
};
