#pragma once
#include "platform/core/Component.h"
#include "race/Korvani_RaceManager.h"

// The menu music, which lives across scene loads.
class BGSoundManager : public Component {
public:
    static inline Ref<BGSoundManager> instance;
    bool playing = true;

    // A race scene opening stops the menu music.
    void Awake() override {
        instance = this;
        Korvani_RaceManager::hooks.raceSceneOpened.Connect(*this, [] { StopPlaying(); });
    }
    // Stops the menu music when there is any.
    static void StopPlaying() {
        if (instance) instance->playing = false;
    }
};
