/*
 * Builds a complete small race scene from a few numbers. The route, the start grid and the gates
 * all come from the same ellipse, with angle 0 at the start line and growing in driving order, so
 * changing a radius moves them together. The three containers are filled first and then handed to
 * the shared shell, whose parts are returned, with simple screen objects added when the layout
 * asks for them.
 */
#include "tests/support/TestOval.h"

#include <cmath>
#include <cstdio>

#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"
#include "race/Checkpoint.h"
#include "race/CheckpointContainer.h"
#include "race/SpawnpointContainer.h"
#include "race/WaypointCircuit.h"
#include "race_ui/Korvani_RaceUI.h"

RaceSceneShell::Parts TestOval::Build(Scene& scene, const Layout& layout) {
    // Route: nodes round an oval, in driving order.
    Object* path = scene.CreateObject("Path");
    auto* circuit = path->AddComponent<WaypointCircuit>();
    for (int i = 0; i < layout.routeNodes; ++i) {
        // With 24 nodes each step is 15 degrees. Node 0 lies at (0, 0, -60) and node 6 at (120, 0,
        // 0), so the route leaves the start towards +x.
        const float angle = 2.0f * MathUtil::PI * static_cast<float>(i) / static_cast<float>(layout.routeNodes);
        // Three-digit names keep name order and route order the same.
        char name[16];
        std::snprintf(name, sizeof name, "%03d", i);
        Object* node = scene.CreateObject(name, &path->transform());
        node->transform().SetLocalPosition({layout.radiusX * std::sin(angle), 0, -layout.radiusZ * std::cos(angle)});
    }
    // The circuit collects its waypoints from the child objects, so this has to come after the
    // loop that creates them.
    circuit->AddWaypointsFromChildren();

    // Grid: two columns behind the start line at node 0, pole position first.
    Object* grid = scene.CreateObject("SpawnPoints");
    grid->AddComponent<SpawnpointContainer>();
    for (int i = 0; i < layout.gridSlots; ++i) {
        Object* slot = scene.CreateObject("Slot" + std::to_string(i + 1), &grid->transform());
        // The integer division puts slots in pairs: 0 and 1 share x -8, 2 and 3 share x -14. Even
        // slots stand at z -62.5 and odd ones at -57.5, either side of the route at -60.
        slot->transform().SetLocalPosition({-8.0f - 6.0f * static_cast<float>(i / 2), 0, -layout.radiusZ + (i % 2 ? 2.5f : -2.5f)});
        // A quarter turn about y faces the cars along +x, the driving direction at node 0.
        slot->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    }
    // Trigger volumes across the road: the line at node 0, the final-lap marker three quarters
    // round, and alternating time checkpoints and speed traps in between.
    auto addGate = [&](const std::string& name, float fraction, Transform* parent) {
        const float angle = 2.0f * MathUtil::PI * fraction;
        Object* gate = scene.CreateObject(name, parent);
        gate->transform().SetPosition({layout.radiusX * std::sin(angle), 1, -layout.radiusZ * std::cos(angle)});
        // This is the derivative of the position by the angle, so it points in the driving
        // direction. Looking along it turns the box's thin z side to the traffic and its roadWidth
        // side across the road.
        const Vector3 tangent{layout.radiusX * std::cos(angle), 0, layout.radiusZ * std::sin(angle)};
        gate->transform().SetRotation(Quaternion::LookRotation(tangent));
        auto* box = gate->AddComponent<BoxCollider>();
        box->SetSize({layout.roadWidth, 4, 1});
        box->SetIsTrigger(true);
        return gate;
    };
    addGate("FinishLine", 0, nullptr)->SetTag("FinishLine");
    addGate("FinishPoint", 0.75f, nullptr)->SetTag("FinishPoint");
    Object* checkpoints = scene.CreateObject("Checkpoints");
    checkpoints->AddComponent<CheckpointContainer>();
    for (int i = 0; i < layout.checkpoints; ++i) {
        // The half step keeps gates off the finish line: four checkpoints sit at 0.125, 0.375,
        // 0.625 and 0.875 of the lap.
        Object* gate = addGate("Checkpoint" + std::to_string(i + 1), (static_cast<float>(i) + 0.5f) / static_cast<float>(layout.checkpoints),
                               &checkpoints->transform());
        auto* checkpoint = gate->AddComponent<Checkpoint>();
        checkpoint->checkpointType = i % 2 == 0 ? Checkpoint::CheckpointType::TimeCheckpoint : Checkpoint::CheckpointType::Speedtrap;
    }

    const RaceSceneShell::Parts parts = RaceSceneShell::Build(scene, path, grid, checkpoints);
    if (!layout.screenStandIns) return parts;
    Korvani_RaceUI& ui = *parts.screen;
    Object* countdown = scene.CreateObject("Countdown", &ui.transform());
    ui.racingUI.countdown = countdown->AddComponent<Text>();
    ui.countDownAnim = countdown->AddComponent<Animator>();
    Object* canvas = scene.CreateObject("RaceCanvas", &ui.transform());
    // The canvas starts inactive so that a test can tell when the race switches it on.
    canvas->SetActive(false);
    ui.canvasObj = canvas;
    return parts;
}
