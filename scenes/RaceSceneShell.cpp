/*
 * Creates the objects a race scene needs on any track, in one pass: screen, cameras and sound,
 * then controls and standings, then one object carrying the data loader, replay manager and race
 * manager. The race manager is created last because it is then filled with the caller's containers
 * and the vehicles to race. The returned pointers refer to components living on objects of the
 * given scene.
 */
#include "scenes/RaceSceneShell.h"

#include "content/OpponentCatalogue.h"
#include "content/SoundBank.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "race/DataLoader.h"
#include "race/Korvani_RaceManager.h"
#include "race/RankManager.h"
#include "race/ReplayManager.h"
#include "race_ui/CameraManager.h"
#include "race_ui/Korvani_RaceUI.h"
#include "scenes/RaceCameraRig.h"
#include "scenes/SceneSounds.h"
#include "vehicles/InputManager.h"
#include "vehicles/VehicleCamera.h"

RaceSceneShell::Parts RaceSceneShell::Build(Scene& scene, Object* path, Object* grid, Object* checkpoints) {
    Parts parts;
    parts.screen = scene.CreateObject("RaceUI")->AddComponent<Korvani_RaceUI>();

    // The rig takes path and grid by reference, so neither may be null; checkpoints is only passed
    // on as a pointer.
    parts.cameras = RaceCameraRig::Build(scene, *path, *grid);
    parts.playerCamera = parts.cameras->playerCamera->GetComponent<VehicleCamera>();

    SceneSounds::Build(scene, SoundBank::RaceMusic(), SoundManager::MusicStart::BeforeCountdown);
    // The player's controls read their bindings here, and reach the rickshaw through the rig.
    parts.controls = scene.CreateObject("InputManager")->AddComponent<InputManager>();
    scene.CreateObject("RankManager")->AddComponent<RankManager>();

    Object* managerObject = scene.CreateObject("RaceManager");
    managerObject->AddComponent<DataLoader>();
    managerObject->AddComponent<ReplayManager>();
    auto* manager = managerObject->AddComponent<Korvani_RaceManager>();
    manager->pathContainer = path;
    manager->spawnpointContainer = grid;
    manager->checkpointContainer = checkpoints;
    RaceCameraRig::AddRacerMarkers(scene, *manager);
    // The grid must already have a child here, so its slots are built before the shell.
    manager->timeTrialStartPoint = &grid->transform().GetChild(0)->gameObject();
    manager->playerCar = Resources::Load("PlayerVehicles/Rickshaw");
    // Opponents keep the catalogue's order, and their paths are the ones RacerTemplates registers
    // its templates under.
    for (const OpponentVehicle& opponent : OpponentCatalogue::Opponents())
        manager->opponentCars.emplace_back(Resources::Load(opponent.path));
    parts.manager = manager;
    return parts;
}
