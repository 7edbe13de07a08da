#pragma once

class Scene;

// The boot scene (build index 0): the live services and their pages, all kept across scene
// loads. The advert manager then decides between the welcome gift and the menu.
class BootSceneBuilder {
public:
    // The canvas order of the services' pages: over the game's pages, under the advert page.
    static constexpr int kPagesSortingOrder = 25000;

    static void Build(Scene& scene);
};
