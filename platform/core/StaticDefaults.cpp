#include "platform/core/StaticDefaults.h"

#include <vector>

namespace {
// Made on first use: the registrations run from other files' static initializers.
std::vector<std::function<void()>>& Steps() {
    static std::vector<std::function<void()>> steps;
    return steps;
}
}  // namespace

bool StaticDefaults::Add(std::function<void()> restore) {
    Steps().push_back(std::move(restore));
    return true;
}

void StaticDefaults::RestoreAll() {
    for (const auto& restore : Steps()) restore();
}
