#include "platform/physics/PhysicsMaterials.h"

#include <map>
#include <string>

namespace {
std::map<std::string, PhysicsMaterial, std::less<>>& Registry() {
    static std::map<std::string, PhysicsMaterial, std::less<>> materials;
    return materials;
}
std::uint64_t g_version = 0;
}  // namespace

void PhysicsMaterials::Register(const PhysicsMaterial& material) {
    Registry().insert_or_assign(material.name, material);
    ++g_version;
}

bool PhysicsMaterials::Contains(std::string_view name) { return Registry().contains(name); }

PhysicsMaterial PhysicsMaterials::Get(std::string_view name) {
    const auto& materials = Registry();
    if (auto it = materials.find(name); it != materials.end()) return it->second;
    return PhysicsMaterial{};
}

void PhysicsMaterials::Clear() {
    Registry().clear();
    ++g_version;
}

std::uint64_t PhysicsMaterials::version() { return g_version; }
