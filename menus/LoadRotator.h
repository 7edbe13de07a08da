#pragma once
#include "platform/core/Component.h"

// A loading spinner: turns its object about the screen-facing axis.
class LoadRotator : public Component {
public:
    static constexpr float kDegreesPerSecond = -225;

    void Update() override;
};
