#include "scenes/GameScenes.h"

#include "content/RacerNamesContent.h"
#include "content/RacerTemplates.h"
#include "platform/core/ResourceRegistry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "scenes/BootLoader.h"
#include "scenes/RaceSceneBuilder.h"

void GameScenes::Register(SceneManager& scenes, ResourceRegistry& resources) {
    RacerNamesContent::Register(resources);
    RacerTemplates::Register(resources);

    scenes.Register("Boot", [](Scene& scene) { scene.CreateObject("Boot")->AddComponent<BootLoader>(); });

    // The title page runs a showcase race of one computer racer behind it.
    scenes.Register("MainMenu", [](Scene& scene) {
        RaceSceneBuilder::Layout layout;
        layout.gridSlots = 2;
        RaceSceneBuilder::Build(scene, layout);
    });

    // The first track, raced with the menu's choices.
    scenes.Register("Track01", [](Scene& scene) {
        Korvani_RaceManager* manager = RaceSceneBuilder::Build(scene, {});
        manager->loadRacePreferences = true;
        manager->_raceState = Korvani_RaceManager::RaceState::StartNitro;
        manager->raceRewards = {{1500, "", ""}, {1000, "", ""}, {500, "", ""}};
    });
}
