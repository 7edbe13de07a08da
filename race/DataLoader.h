#pragma once
#include <string>

#include "platform/core/Component.h"

// Reads the menu's choices for the next race from the profile into the race manager, before
// the race is set up.
class DataLoader : public Component {
public:
    std::string ResourceFolder = "PlayerVehicles/";  // resource path prefix of the player vehicles

    // Each key only when present, in this order; values are clamped later by the race manager.
    void LoadRacePreferences();
};
