#pragma once
#include "race_ui/EndPageHandler.h"

// The level-fail page after a lost or abandoned race: slides in over 0.8 s with "FailPage". Its
// restart and home buttons are bound by the scene.
class LevelFailPageHandler : public EndPageHandler {
public:
    static inline Ref<LevelFailPageHandler> Instance;  // set by the race screen at creation

protected:
    float SlideSeconds() const override { return 0.8f; }
    std::string Sound() const override { return "FailPage"; }
    void RunAdActions() const override;
};
