#pragma once
#include <cstdint>

// Which layers collide with which (the collision matrix), shared by every scene of the current
// runtime (a new runtime starts from the defaults) and symmetric.
// The matrix decides for solid contacts and triggers alike. By default every pair collides, except
// that "IgnoreCollision" touches only "Ground" and "Road": a racer moved onto it drives through
// every other racer and object but stays on the track. Changes take effect at the next physics
// step, also for pairs already touching.
class PhysicsLayers {
public:
    static bool GetIgnoreLayerCollision(int a, int b);
    // Layers outside 0..31 are logged and ignored.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool Collide(int a, int b) { return b >= 0 && b < 32 && (CollisionMask(a) >> b & 1u) != 0; }
    // One bit per layer that `layer` collides with; 0 for a layer outside 0..31.
    static std::uint32_t CollisionMask(int layer);
    static void ResetToDefaults();
    // Changes with every change of the matrix.
    static std::uint64_t version();
};
