#include "scenes/RaceSceneShell.h"

#include "content/OpponentCatalogue.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "race/DataLoader.h"
#include "race/Korvani_RaceManager.h"
#include "race/RankManager.h"
#include "race/ReplayManager.h"
#include "race_ui/Korvani_RaceUI.h"
#include "scenes/RaceCameraRig.h"
#include "vehicles/InputManager.h"
#include "vehicles/SoundManager.h"

Korvani_RaceManager* RaceSceneShell::Build(Scene& scene, Object* path, Object* grid, Object* checkpoints) {
    Object* screens = scene.CreateObject("RaceUI");
    auto* ui = screens->AddComponent<Korvani_RaceUI>();
    Object* countdown = scene.CreateObject("Countdown", &screens->transform());
    ui->racingUI.countdown = countdown->AddComponent<Text>();
    ui->countDownAnim = countdown->AddComponent<Animator>();
    Object* canvas = scene.CreateObject("RaceCanvas", &screens->transform());
    canvas->SetActive(false);
    ui->canvasObj = canvas;

    RaceCameraRig::Build(scene, *path, *grid);

    scene.CreateObject("Sound")->AddComponent<SoundManager>();
    // The player's controls read their bindings here, and reach the rickshaw through the rig.
    scene.CreateObject("InputManager")->AddComponent<InputManager>();
    scene.CreateObject("RankManager")->AddComponent<RankManager>();

    Object* managerObject = scene.CreateObject("RaceManager");
    managerObject->AddComponent<DataLoader>();
    managerObject->AddComponent<ReplayManager>();
    auto* manager = managerObject->AddComponent<Korvani_RaceManager>();
    manager->pathContainer = path;
    manager->spawnpointContainer = grid;
    manager->checkpointContainer = checkpoints;
    RaceCameraRig::AddRacerMarkers(scene, *manager);
    manager->timeTrialStartPoint = &grid->transform().GetChild(0)->gameObject();
    manager->playerCar = Resources::Load("PlayerVehicles/Rickshaw");
    for (const OpponentVehicle& opponent : OpponentCatalogue::Opponents())
        manager->opponentCars.emplace_back(Resources::Load(opponent.path));
    return manager;
}
