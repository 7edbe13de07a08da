#pragma once

class Scene;

// The title page of the scene "MainMenu", over the showcase race: the game's name on its saffron
// patch, PLAY (pulsing), the rewarded-video, leaderboard, achievement and settings buttons, the
// settings pop-up with the master volume, and the loading cover shown while the garage loads.
// Wires every widget into a Korvani_MenuPageHandler and a Korvani_settingsPageHandler; the
// FullScreenController of the first launch rides along.
class TitlePageBuilder {
public:
    static void Build(Scene& scene);
};
