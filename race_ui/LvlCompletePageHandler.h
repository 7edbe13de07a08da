#pragma once
#include "race_ui/EndPageHandler.h"

// The level-complete page after a won career race: slides in over 0.5 s with "WinPage", and
// shows the more-games picture and the social follow button. Its restart and next buttons are
// bound by the scene.
class LvlCompletePageHandler : public EndPageHandler {
public:
    static inline Ref<LvlCompletePageHandler> Instance;  // set by the race screen at creation

protected:
    float SlideSeconds() const override { return 0.5f; }
    std::string Sound() const override { return "WinPage"; }
    void RunAdActions() const override;
};
