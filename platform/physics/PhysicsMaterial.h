#pragma once
#include <string>

// How a surface touches others. Two touching colliders use the average of their values.
struct PhysicsMaterial {
    std::string name;
    float dynamicFriction = 0.6f;  // friction coefficient while sliding (0 = ice); the one Bullet uses
    float staticFriction = 0.6f;   // friction coefficient at rest; kept for game code (wheels, surfaces) to read
    float bounciness = 0.0f;       // 0 = no bounce, 1 = no energy lost
};
