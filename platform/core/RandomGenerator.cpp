#include "platform/core/RandomGenerator.h"

#include <algorithm>

namespace {

uint32_t RotateLeft(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// splitmix64: spreads any seed, including 0, over a well-mixed, never all-zero state.
uint64_t SplitMix64(uint64_t& counter) {
    uint64_t z = (counter += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr uint32_t kUnitSteps = 1u << 24;  // value() resolution: a float holds 24 significant bits

}  // namespace

void RandomGenerator::InitState(uint64_t seed) {
    const uint64_t first = SplitMix64(seed);
    const uint64_t second = SplitMix64(seed);
    state_ = {static_cast<uint32_t>(first), static_cast<uint32_t>(first >> 32), static_cast<uint32_t>(second),
              static_cast<uint32_t>(second >> 32)};
}

uint32_t RandomGenerator::NextUInt32() {
    const uint32_t result = RotateLeft(state_[1] * 5u, 7) * 9u;
    const uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 11);
    return result;
}

uint32_t RandomGenerator::NextBelow(uint32_t bound) {
    if (bound == 0) return 0;
    // Multiply-shift with rejection of the few low products that would favour some values.
    uint64_t product = static_cast<uint64_t>(NextUInt32()) * bound;
    if (static_cast<uint32_t>(product) < bound) {
        const uint32_t threshold = (0u - bound) % bound;  // 2^32 mod bound
        while (static_cast<uint32_t>(product) < threshold) product = static_cast<uint64_t>(NextUInt32()) * bound;
    }
    return static_cast<uint32_t>(product >> 32);
}

int RandomGenerator::Range(int min, int max) {
    if (min == max) return min;
    // The span of any two ints fits 32 unsigned bits; int64 keeps the subtraction exact.
    if (min < max) {
        const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
        return static_cast<int>(static_cast<int64_t>(min) + NextBelow(span));
    }
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(min) - max);
    return static_cast<int>(static_cast<int64_t>(min) - NextBelow(span));
}

float RandomGenerator::Range(float min, float max) {
    const float t = value();
    // Exact ends, and rounding in between never leaves the interval.
    if (t == 1.0f) return max;
    const float result = min + (max - min) * t;
    return std::clamp(result, std::min(min, max), std::max(min, max));
}

float RandomGenerator::value() {
    return static_cast<float>(NextBelow(kUnitSteps + 1)) / static_cast<float>(kUnitSteps);
}
