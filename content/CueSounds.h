#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

// The race's cues and the named effects of the pages and menus: countdown, start, checkpoint and
// speed-trap cues, "Button", "Win", "WinPage", "FailPage", "BoosterCollect" and the rest of
// Names(). Reached through SoundBank by name.
class CueSounds {
public:
    static const std::vector<std::string>& Names();
    // Null for a name not in Names().
    static std::shared_ptr<AudioClip> Make(const std::string& name);
};
