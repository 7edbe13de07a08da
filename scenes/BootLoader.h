#pragma once
#include "platform/core/Component.h"

// The boot scene's one job for now: open the title scene.
class BootLoader : public Component {
public:
    void Start() override;
};
