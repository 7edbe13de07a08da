/*
 * Keeps the chosen level in the current runtime's state and clamps it on every write, so the
 * stored index always fits the list of names.
 */
#include "menus/GraphicsQuality.h"

#include <algorithm>

#include "platform/core/Runtime.h"

namespace {
struct QualityLevel {
    int level = 3;  // "High"
};
}  // namespace

const std::vector<std::string>& GraphicsQuality::Names() {
    static const std::vector<std::string> names = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    return names;
}

int GraphicsQuality::GetQualityLevel() { return Runtime::currentState<QualityLevel>().level; }

void GraphicsQuality::SetQualityLevel(int level, bool applyExpensiveChanges) {
    (void)applyExpensiveChanges;  // no tier has costly settings yet
    // Six names give the range 0 to 5: 9 is stored as 5, and -2 as 0.
    Runtime::currentState<QualityLevel>().level = std::clamp(level, 0, static_cast<int>(Names().size()) - 1);
}
