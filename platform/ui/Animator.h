#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"

// A small stand-in for an animation state machine: widgets react to named triggers (the
// countdown text plays its "Fade" on each number).
//
// A trigger that names one of the clips starts that clip at the next update (the animator uses it
// up); other triggers are kept until consumed. A clip runs over `duration` seconds of game time,
// fading the alpha of everything drawn by the object and its children from alphaFrom to alphaTo
// and scaling the object from scaleFrom to scaleTo; the end values stay once it is over.
class Animator : public Component {
public:
    struct Clip {
        std::string trigger;
        float duration = 1;  // seconds of game time
        float alphaFrom = 1, alphaTo = 1;
        float scaleFrom = 1, scaleTo = 1;  // uniform local scale (x and y)
    };
    std::vector<Clip> clips;

    void SetTrigger(const std::string& name) { pendingTriggers.push_back(name); ++triggersFired; }
    // Returns and clears the triggers set since the last call.
    std::vector<std::string> ConsumeTriggers() { return std::exchange(pendingTriggers, {}); }

    // The alpha the current (or last) clip gives the object's drawing; 1 before any clip.
    float alpha() const { return alpha_; }
    // The clip running now, or null.
    const Clip* playing() const;

    void Update() override;

    std::vector<std::string> pendingTriggers;
    int triggersFired = 0;  // over the animator's life

private:
    void Sample();
    int playing_ = -1;    // index into clips, or -1
    float elapsed_ = 0;   // seconds into the playing clip
    float alpha_ = 1;
};
