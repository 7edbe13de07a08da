#pragma once
#include <vector>

#include "platform/core/Component.h"

// The race screen's help panel: one description per game mode.
class HelpPageHandler : public Component {
public:
    std::vector<Ref<Object>> Desc;  // Circuit, LapKnockout, Checkpoints

    // Each time it is shown: the description of the race manager's race type, the others hidden.
    void OnEnable() override;
};
