#pragma once
#include <vector>

#include "platform/core/Ref.h"

class Korvani_MenuManager;
class Object;
class Scene;

// The pages of the garage scene "CarMenu", laid out at the 1280×720 reference over the garage's
// 3D set, and wired into the menu controller and its page components:
//   - a top bar on every page: back, the page title, settings and the coin balance;
//   - the game-mode page (three mode cards, lock covers and hints, the mode-unlock pop-up);
//   - the vehicle page (name and stat bars on the left, carousel arrows round the model, price,
//     lock, buy or choose, paint, rewarded video);
//   - the customize page (six paints and six rims with their prices, cart, apply or buy);
//   - the level page (one card per level, arrows, the track's details, the strip of levels);
//   - the loading page (picture, ticking text, progress bar);
//   - the settings panel, the confirmation prompt and the controller's main panel.
// Pages start hidden (the controller's start shows its first page). The paint and rim offers must
// be in the controller already: their buttons' price texts are wired into them.
class GaragePageBuilder {
public:
    static constexpr int kLevelCards = 30;
    static void Build(Scene& scene, Korvani_MenuManager& menu, const std::vector<Ref<Object>>& models);
};
