#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

// The game's music, written as notes: three race tracks and one for the menus, each over a minute
// long and looping without a seam. Reached through SoundBank by name ("Music/Race1" …).
class MusicTracks {
public:
    static const std::vector<std::string>& Names();
    static const std::vector<std::string>& RacePlaylist();
    static const std::string& MenuTrack();
    // Renders the track (a second or so of work); null for a name not in Names().
    static std::shared_ptr<AudioClip> Make(const std::string& name);
};
