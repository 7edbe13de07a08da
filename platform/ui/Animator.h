#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

// A small stand-in for an animation state machine: widgets react to named triggers (the
// countdown text plays its "Fade" on each number). Triggers are kept until consumed.
class Animator : public Component {
public:
    void SetTrigger(const std::string& name) { pendingTriggers.push_back(name); ++triggersFired; }
    // Returns and clears the triggers set since the last call.
    std::vector<std::string> ConsumeTriggers() { return std::exchange(pendingTriggers, {}); }

    std::vector<std::string> pendingTriggers;
    int triggersFired = 0;  // over the animator's life
};
