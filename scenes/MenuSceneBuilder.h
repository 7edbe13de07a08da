#pragma once

class Korvani_MenuManager;
class Scene;

// The two menu scenes. "MainMenu": the title page over a showcase race on the first track.
// "CarMenu": the garage's 3D set, its pages and the menu controller, with the controller's
// catalogue (vehicles, paints, rims) and levels filled from content/.
class MenuSceneBuilder {
public:
    static void BuildMainMenu(Scene& scene);
    static void BuildCarMenu(Scene& scene);
};
