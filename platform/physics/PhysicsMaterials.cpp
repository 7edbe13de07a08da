/*
 * Stores the current runtime's materials by name. Register and Clear give the table a new version,
 * which tells a reader that values it took earlier may be out of date.
 */
#include "platform/physics/PhysicsMaterials.h"

#include <atomic>
#include <map>
#include <string>

#include "platform/core/Runtime.h"

namespace {
// One counter for the process, so a world that meets another runtime's table sees a new version.
std::uint64_t NextVersion() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// The current runtime's materials.
struct MaterialTable {
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, PhysicsMaterial, std::less<>> materials;
    std::uint64_t version = NextVersion();
};
MaterialTable& Table() { return Runtime::currentState<MaterialTable>(); }
}  // namespace

void PhysicsMaterials::Register(const PhysicsMaterial& material) {
    MaterialTable& table = Table();
    // A material registered under an existing name replaces the old one.
    table.materials.insert_or_assign(material.name, material);
    table.version = NextVersion();
}

bool PhysicsMaterials::Contains(std::string_view name) { return Table().materials.contains(name); }

PhysicsMaterial PhysicsMaterials::Get(std::string_view name) {
    const auto& materials = Table().materials;
    // Returns a copy, which later changes to the table do not affect; an unknown name gives
    // friction 0.6 and no bounce.
    if (auto it = materials.find(name); it != materials.end()) return it->second;
    return PhysicsMaterial{};
}

void PhysicsMaterials::Clear() {
    MaterialTable& table = Table();
    table.materials.clear();
    table.version = NextVersion();
}

std::uint64_t PhysicsMaterials::version() { return Table().version; }
