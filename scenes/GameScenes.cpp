/*
 * Registers a builder callback for each scene under its name, after putting the names, racer
 * templates and track pictures the scenes draw on into the resource registry. No scene is built
 * here: a callback does its work when it is handed a scene to fill.
 */
#include "scenes/GameScenes.h"

#include "common/SceneNames.h"
#include "content/RacerNamesContent.h"
#include "content/RewardTable.h"
#include "scenes/RacerTemplates.h"
#include "content/TrackData.h"
#include "platform/core/ResourceRegistry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "race/Korvani_RaceManager.h"
#include "scenes/BootSceneBuilder.h"
#include "scenes/MenuSceneBuilder.h"
#include "scenes/TrackBuilder.h"
#include "scenes/TrackPictures.h"

void GameScenes::Register(SceneManager& scenes, ResourceRegistry& resources) {
    RacerNamesContent::Register(resources);
    RacerTemplates::Register(resources);
    TrackPictures::Register(resources);

    scenes.Register(SceneNames::Boot, [](Scene& scene) { BootSceneBuilder::Build(scene); });

    // The title page over a showcase race, then the garage, before the tracks.
    scenes.Register(SceneNames::MainMenu, [](Scene& scene) { MenuSceneBuilder::BuildMainMenu(scene); });
    scenes.Register(SceneNames::CarMenu, [](Scene& scene) { MenuSceneBuilder::BuildCarMenu(scene); });

    // The tracks, raced with the menu's choices.
    for (int number = 1; number <= TrackData::kTrackCount; ++number)
        scenes.Register(SceneNames::Track(number), [number](Scene& scene) {
            // The number is captured by value, since the loop variable is gone by the time the
            // callback runs. The race settings go on the manager that Build returns, so they can
            // only follow it.
            Korvani_RaceManager* manager = TrackBuilder::Build(scene, TrackData::Track(number));
            manager->loadRacePreferences = true;
            manager->_raceState = Korvani_RaceManager::RaceState::StartNitro;
            manager->raceRewards = RewardTable::TrackRace();
        });
}
