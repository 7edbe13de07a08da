#include "menus/GraphicsQuality.h"

#include <algorithm>

const std::vector<std::string>& GraphicsQuality::Names() {
    static const std::vector<std::string> names = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    return names;
}

int GraphicsQuality::GetQualityLevel() { return level_; }

void GraphicsQuality::SetQualityLevel(int level, bool applyExpensiveChanges) {
    (void)applyExpensiveChanges;  // no tier has costly settings yet
    level_ = std::clamp(level, 0, static_cast<int>(Names().size()) - 1);
}
