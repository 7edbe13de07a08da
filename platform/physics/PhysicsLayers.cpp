/*
 * Keeps the current runtime's collision matrix as 32 rows of 32 bits, where bit b of row a says
 * that a and b collide. Each change writes both rows to keep the matrix symmetric, then takes a
 * new version number by which readers notice it.
 */
#include "platform/physics/PhysicsLayers.h"

#include <array>
#include <atomic>
#include <string>

#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace {
constexpr int kLayerCount = 32;

std::array<std::uint32_t, kLayerCount> Defaults() {
    std::array<std::uint32_t, kLayerCount> rows;
    rows.fill(0xFFFFFFFFu);
    const std::uint32_t track = (1u << Layers::Ground) | (1u << Layers::Road);
    // This row keeps only the track bits; the loop clears the matching bit in every row outside
    // the track, so both directions agree.
    rows[Layers::IgnoreCollision] = track;
    for (int layer = 0; layer < kLayerCount; ++layer)
        if (!(track >> layer & 1u)) rows[layer] &= ~(1u << Layers::IgnoreCollision);
    return rows;
}

// One counter for the process, so a world that meets another runtime's matrix sees a new version.
std::uint64_t NextVersion() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// The current runtime's matrix.
struct LayerMatrix {
    std::array<std::uint32_t, kLayerCount> rows = Defaults();
    std::uint64_t version = NextVersion();
};
LayerMatrix& Matrix() { return Runtime::currentState<LayerMatrix>(); }
std::array<std::uint32_t, kLayerCount>& Rows() { return Matrix().rows; }

bool Valid(int layer) { return layer >= 0 && layer < kLayerCount; }
}  // namespace

// A layer out of range gives false here, although Collide is false for it too.
bool PhysicsLayers::GetIgnoreLayerCollision(int a, int b) { return Valid(a) && Valid(b) && !Collide(a, b); }

void PhysicsLayers::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!Valid(a) || !Valid(b)) {
        Log::Error("IgnoreLayerCollision: layers must be 0..31, not " + std::to_string(a) + " and " +
                   std::to_string(b));
        return;
    }
    auto& rows = Rows();
    if (ignore) {
        // For layers 2 and 5 this clears bit 5 of row 2 and bit 2 of row 5.
        rows[a] &= ~(1u << b);
        rows[b] &= ~(1u << a);
    } else {
        rows[a] |= 1u << b;
        rows[b] |= 1u << a;
    }
    Matrix().version = NextVersion();
}

std::uint32_t PhysicsLayers::CollisionMask(int layer) { return Valid(layer) ? Rows()[layer] : 0u; }

void PhysicsLayers::ResetToDefaults() {
    // Only the rows are replaced, so the version has to be renewed separately.
    Rows() = Defaults();
    Matrix().version = NextVersion();
}

std::uint64_t PhysicsLayers::version() { return Matrix().version; }
