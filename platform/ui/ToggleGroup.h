#pragma once
#include <vector>

#include "platform/core/Component.h"

class Toggle;

// Makes its toggles exclusive: turning one on turns the others off. Members are the toggles whose
// group is this component (found in the scene, so a destroyed toggle simply drops out).
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;  // may the last toggle that is on be turned off by a click

    std::vector<Toggle*> Toggles() const;
    std::vector<Toggle*> ActiveToggles() const;  // those that are on
    // Turns off every member except keep (which may be null), telling their listeners.
    void TurnOffAllExcept(const Toggle* keep);
};
