#pragma once
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

// A container of sources that lives across scene loads: the source of each direct child, in
// child order, can be stopped all at once.
class Sound_Manager : public Component {
public:
    static Ref<Sound_Manager> _instance;

    // Set by the scene for its bindings; the code reads none of them.
    Ref<AudioSource> Sound_Menu, Sound_Button, Sound_PlayBg, Sound_LC, Sound_LF, Sound_Loading;
    std::vector<Ref<AudioSource>> mlist_Sounds;

    void Awake() override;
    void Stop_AllSounds();
};
