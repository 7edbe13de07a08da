#pragma once
#include "platform/core/Component.h"

// The ears of the game, on a transform (the live camera): positional sources are heard from its
// position and facing. When several listeners are enabled the one enabled last hears; with none,
// sound is heard from the world's origin facing +z.
//
// volume and pause belong to all sound at once and need no listener object.
class AudioListener : public Component {
public:
    // Master gain 0..1 applied to every source.
    static float volume();
    static void SetVolume(float volume);
    // While true every source holds where it is and nothing is heard; false resumes them all.
    static bool pause();
    static void SetPause(bool paused);

    // The listener that hears, or null.
    static AudioListener* active();

    void OnEnable() override;
    void OnDisable() override;
    ~AudioListener() override;
};
