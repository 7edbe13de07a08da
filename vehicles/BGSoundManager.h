#pragma once
#include "platform/core/Component.h"

// The menu music, which lives across scene loads.
class BGSoundManager : public Component {
public:
    static inline Ref<BGSoundManager> instance;
    bool playing = true;

    void Awake() override { instance = this; }
    // Stops the menu music when there is any.
    static void StopPlaying() {
        if (instance) instance->playing = false;
    }
};
