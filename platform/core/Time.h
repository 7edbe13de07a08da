#pragma once
#include <cstdint>

// Game code's view of the running engine's Clock (see Clock.h for the meaning of each value).
// Outside a running engine every value reads as at start-up.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static std::uint64_t frameCount();
};
