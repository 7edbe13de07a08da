#pragma once
#include <string>
#include <vector>

#include "vehicles/SoundManager.h"

class Scene;

// A scene's sound manager, filled with the game's clips: the race cues, every named effect and
// a playlist of music tracks (SoundBank names).
class SceneSounds {
public:
    static SoundManager* Build(Scene& scene, const std::vector<std::string>& music, SoundManager::MusicStart start);
    // The main menu's title race plays the menu music from the start, not the race's, and no cues.
    static void PlayMenuMusic(SoundManager& sound);
};
