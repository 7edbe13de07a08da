#pragma once
#include <cstdint>

#include "platform/core/RandomGenerator.h"

// The engine's one shared generator, for game code that draws "a random number": the current
// runtime's, so every new runtime starts its own sequence. Until the app calls InitState (from the
// command-line seed or the clock) it runs from seed 0, so a run without a seed is still
// repeatable. Main thread only.
class Random {
public:
    static void InitState(uint64_t seed) { generator().InitState(seed); }
    // [min, max), max never returned; min when equal; (max, min] when max < min.
    static int Range(int min, int max) { return generator().Range(min, max); }
    // [min, max], both ends included.
    static float Range(float min, float max) { return generator().Range(min, max); }
    // [0, 1], both ends included.
    static float value() { return generator().value(); }

private:
    static RandomGenerator& generator();
};
