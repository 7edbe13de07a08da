#include "platform/physics/PhysicsLayers.h"

#include <array>
#include <string>

#include "platform/core/Layers.h"
#include "platform/core/Log.h"

namespace {
constexpr int kLayerCount = 32;

std::array<std::uint32_t, kLayerCount> Defaults() {
    std::array<std::uint32_t, kLayerCount> rows;
    rows.fill(0xFFFFFFFFu);
    const std::uint32_t track = (1u << Layers::Ground) | (1u << Layers::Road);
    rows[Layers::IgnoreCollision] = track;
    for (int layer = 0; layer < kLayerCount; ++layer)
        if (!(track >> layer & 1u)) rows[layer] &= ~(1u << Layers::IgnoreCollision);
    return rows;
}

std::array<std::uint32_t, kLayerCount>& Rows() {
    static std::array<std::uint32_t, kLayerCount> rows = Defaults();
    return rows;
}

std::uint64_t g_version = 0;

bool Valid(int layer) { return layer >= 0 && layer < kLayerCount; }
}  // namespace

bool PhysicsLayers::GetIgnoreLayerCollision(int a, int b) { return Valid(a) && Valid(b) && !Collide(a, b); }

void PhysicsLayers::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!Valid(a) || !Valid(b)) {
        Log::Error("IgnoreLayerCollision: layers must be 0..31, not " + std::to_string(a) + " and " +
                   std::to_string(b));
        return;
    }
    auto& rows = Rows();
    if (ignore) {
        rows[a] &= ~(1u << b);
        rows[b] &= ~(1u << a);
    } else {
        rows[a] |= 1u << b;
        rows[b] |= 1u << a;
    }
    ++g_version;
}

std::uint32_t PhysicsLayers::CollisionMask(int layer) { return Valid(layer) ? Rows()[layer] : 0u; }

void PhysicsLayers::ResetToDefaults() {
    Rows() = Defaults();
    ++g_version;
}

std::uint64_t PhysicsLayers::version() { return g_version; }
