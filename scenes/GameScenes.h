#pragma once

class SceneManager;
class ResourceRegistry;

// The game's scenes in build order (0 "Boot", 1 "MainMenu", then the garage and the tracks), and
// the content they are built from.
class GameScenes {
public:
    static void Register(SceneManager& scenes, ResourceRegistry& resources);
};
