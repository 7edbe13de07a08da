#pragma once
#include <string>
#include <vector>

// The graphics quality level the player picked in the settings: an index into Names(), kept by the
// current runtime ("High" in a new one). The renderer has no quality tiers yet; this is where
// they will read it.
class GraphicsQuality {
public:
    static const std::vector<std::string>& Names();  // "Very Low" … "Ultra"
    static int GetQualityLevel();
    // Clamps level to the known levels. applyExpensiveChanges lets costly settings change with it.
    static void SetQualityLevel(int level, bool applyExpensiveChanges);
};
