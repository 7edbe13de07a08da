#pragma once
#include <cstdint>
#include <string_view>

#include "platform/physics/PhysicsMaterial.h"

// The surface materials by name, shared by every scene of the current runtime (a new runtime starts
// with none); colliders name theirs (Collider::material).
// Changes reach colliders already in a world at the next physics step.
class PhysicsMaterials {
public:
    // Adds the material, or replaces the one with the same name.
    static void Register(const PhysicsMaterial& material);
    static bool Contains(std::string_view name);
    // The material with that name; the default material (friction 0.6, no bounce) for "" or an
    // unknown name.
    static PhysicsMaterial Get(std::string_view name);
    static void Clear();
    // Changes with every Register and Clear.
    static std::uint64_t version();
};
