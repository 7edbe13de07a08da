#pragma once
#include "platform/core/Component.h"

// On the first launch only: leaves full screen, then enters it 1 s later and remembers that.
class FullScreenController : public Component {
public:
    FullScreenController();
    void Awake() override;
    void ShowFullScreen();
};
