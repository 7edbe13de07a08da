/*
 * Assembles a race scene in code from a Layout: an oval route, a starting grid, a checkpoint
 * container, minimal screens, cameras and the race's managers. The route and the grid share the
 * layout's radii, so the slots line up behind node 0 for whatever oval is asked for. The race
 * manager comes near the end because it is given the containers built before it, and it is
 * returned for the caller to adjust.
 */
#include "scenes/RaceSceneBuilder.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "race/DataLoader.h"
#include "race/RankManager.h"
#include "race/ReplayManager.h"
#include "race/WaypointCircuit.h"
#include "race_ui/CameraManager.h"
#include "race_ui/Korvani_RaceUI.h"
#include "vehicles/SoundManager.h"

Korvani_RaceManager* RaceSceneBuilder::Build(Scene& scene, const Layout& layout) {
    // Route: nodes round an oval, in driving order.
    Object* path = scene.CreateObject("Path");
    path->AddComponent<WaypointCircuit>();
    for (int i = 0; i < layout.routeNodes; ++i) {
        const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(layout.routeNodes);
        // Three-digit names keep name order and route order the same.
        char name[16];
        // The order by name holds up to 999; "1000" would sort before "101".
        std::snprintf(name, sizeof name, "%03d", i);
        Object* node = scene.CreateObject(name, &path->transform());
        // With 4 nodes the route goes from (0, -radiusZ) to (radiusX, 0), (0, radiusZ) and
        // (-radiusX, 0), so it leaves node 0 towards +x.
        node->transform().SetLocalPosition({layout.radiusX * std::sin(angle), 0, -layout.radiusZ * std::cos(angle)});
    }

    // Grid: two columns behind the start line at node 0, pole position first.
    Object* grid = scene.CreateObject("SpawnPoints");
    for (int i = 0; i < layout.gridSlots; ++i) {
        Object* slot = scene.CreateObject("Slot" + std::to_string(i + 1), &grid->transform());
        // The integer division pairs the slots: 0 and 1 stand at x = -8, 2 and 3 at -14, with z
        // 2.5 to either side of the start node.
        slot->transform().SetLocalPosition({-8.0f - 6.0f * static_cast<float>(i / 2), 0, -layout.radiusZ + (i % 2 ? 2.5f : -2.5f)});
        // Turns the cars to face +x, along the route.
        slot->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    }
    Object* checkpoints = scene.CreateObject("Checkpoints");

    Object* screens = scene.CreateObject("RaceUI");
    auto* ui = screens->AddComponent<Korvani_RaceUI>();
    Object* countdown = scene.CreateObject("Countdown", &screens->transform());
    ui->racingUI.countdown = countdown->AddComponent<Text>();
    ui->countDownAnim = countdown->AddComponent<Animator>();
    Object* canvas = scene.CreateObject("RaceCanvas", &screens->transform());
    canvas->SetActive(false);
    ui->canvasObj = canvas;

    Object* cameras = scene.CreateObject("Cameras");
    auto* cameraManager = cameras->AddComponent<CameraManager>();
    Object* minimap = scene.CreateObject("MinimapCamera", &cameras->transform());
    cameraManager->minimapCamera = minimap->AddComponent<Camera>();

    scene.CreateObject("Sound")->AddComponent<SoundManager>();
    scene.CreateObject("RankManager")->AddComponent<RankManager>();

    Object* managerObject = scene.CreateObject("RaceManager");
    managerObject->AddComponent<DataLoader>();
    managerObject->AddComponent<ReplayManager>();
    auto* manager = managerObject->AddComponent<Korvani_RaceManager>();
    manager->pathContainer = path;
    manager->spawnpointContainer = grid;
    manager->checkpointContainer = checkpoints;
    // Reuses the pole slot, so the layout needs at least one grid slot.
    manager->timeTrialStartPoint = &grid->transform().GetChild(0)->gameObject();
    manager->playerCar = Resources::Load("PlayerVehicles/Rickshaw");
    for (const char* opponent : {"Opponents/GreenRickshaw", "Opponents/CityHatch", "Opponents/YellowTaxi"})
        manager->opponentCars.emplace_back(Resources::Load(opponent));
    return manager;
}
