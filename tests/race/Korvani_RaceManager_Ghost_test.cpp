/*
 * Checks the ghost car made from a racer in a time trial, and how a computer racer is brought to a
 * halt once its controls are taken. The ghost tests paint the player's car, call
 * CreateGhostVehicle and inspect the object held in activeGhostCar. They look at both sides of the
 * copy, since the ghost has to change its look and lose its racing parts while the racer it came
 * from stays as it was.
 */
#include "platform/core/Layers.h"
#include "platform/render/Renderer.h"
#include "race/GhostVehicle.h"
#include "tests/race/RaceFixture.h"
#include "vehicles/Car_Controller.h"
#include "vehicles/OpponentControl.h"
#include "vehicles/PlayerControl.h"

using RaceType = Korvani_RaceManager::RaceType;

class RaceManagerGhost : public RaceFixture {
protected:
    // Gives the racer a body with one single-material and one two-material renderer.
    static void Paint(Object& racer) {
        auto body = std::make_shared<Material>(Material{"Body", "Standard", {0.2f, 0.6f, 0.1f, 1}});
        auto glass = std::make_shared<Material>(Material{"Glass", "Standard", {0.8f, 0.9f, 1, 1}});
        // The cabin hangs below the shell and shares its body material, so the tests reach nested
        // renderers, second material slots and a material used twice.
        Object* shell = racer.scene()->CreateObject("Shell", &racer.transform());
        shell->AddComponent<Renderer>()->sharedMaterials = {body};
        Object* cabin = racer.scene()->CreateObject("Cabin", &shell->transform());
        cabin->AddComponent<Renderer>()->sharedMaterials = {body, glass};
    }
};

TEST_F(RaceManagerGhost, TheGhostIsASeeThroughCopyWithoutControlsThatReplaysTheLap) {
    StartRace([](Korvani_RaceManager& m) { m._raceType = RaceType::TimeTrial; });
    Statistics* you = player();
    Paint(you->gameObject());
    // Recording is switched on by hand and runs for a second before the ghost is made, so that
    // there are samples to replay.
    you->GetComponent<GhostVehicle>()->record = true;
    Seconds(1);  // a lap of a second
    manager().CreateGhostVehicle(&you->gameObject());

    Object* ghost = manager().activeGhostCar.get();
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->name(), "Ghost");
    EXPECT_EQ(ghost->tag(), "Untagged");
    // The position is read before the next frame, while the replay has not yet moved the ghost;
    // the play flag is checked after that frame.
    EXPECT_EQ(ghost->transform().position(), Vector3::zero());
    Frame();
    EXPECT_TRUE(ghost->GetComponent<GhostVehicle>()->play);
    EXPECT_FALSE(ghost->GetComponent<GhostVehicle>()->record);
    EXPECT_FALSE(ghost->GetComponent<PlayerControl>()->enabled());
    // Only the racer keeps statistics and progress: the ghost is no racer.
    EXPECT_EQ(ghost->GetComponent<Statistics>(), nullptr);
    EXPECT_EQ(ghost->GetComponent<ProgressTracker>(), nullptr);
    for (Transform* t : ghost->transform().Descendants()) EXPECT_EQ(t->gameObject().layer(), Layers::IgnoreCollision);
    for (Renderer* r : ghost->GetComponentsInChildren<Renderer>())
        for (const auto& m : r->sharedMaterials) {
            EXPECT_EQ(m->shader, "Transparent/Diffuse");
            EXPECT_FLOAT_EQ(m->color.a, 0.3f);
        }
    // The racer itself keeps its opaque paint.
    for (Renderer* r : you->gameObject().GetComponentsInChildren<Renderer>())
        for (const auto& m : r->sharedMaterials) EXPECT_FLOAT_EQ(m->color.a, 1.0f);
    // DisableRacerInput marks a racer as finished, so this makes sure that creating a ghost leaves
    // the player still racing.
    EXPECT_FALSE(you->finishedRace);

    // A new ghost replaces the old one.
    manager().CreateGhostVehicle(&you->gameObject());
    EXPECT_EQ(ghost->destroyed(), true);
    Frame();
    // Counting by name over the whole scene would reveal an old ghost left behind, which
    // activeGhostCar alone could not show.
    int ghosts = 0;
    for (Object* o : runtime.scenes().activeScene().AllObjects()) ghosts += o->name() == "Ghost";
    EXPECT_EQ(ghosts, 1);
}

TEST_F(RaceManagerGhost, AGhostMaterialReplacesEverySlotWhenConfigured) {
    auto ghostMaterial = std::make_shared<Material>(Material{"GhostBlue", "Transparent/Diffuse", {0, 0, 1, 0.5f}});
    StartRace([&](Korvani_RaceManager& m) {
        m._raceType = RaceType::TimeTrial;
        m.useGhostMaterial = true;
        m.ghostMaterial = ghostMaterial;
    });
    Paint(player()->gameObject());
    manager().CreateGhostVehicle(&player()->gameObject());
    // The pointers are compared, so each slot must hold the configured material itself and not a
    // faded copy of it.
    for (Renderer* r : manager().activeGhostCar->GetComponentsInChildren<Renderer>())
        for (const auto& m : r->sharedMaterials) EXPECT_EQ(m, ghostMaterial);
}

TEST_F(RaceManagerGhost, TakingAComputerRacersControlsStopsItWithinHalfToOneAndAHalfSeconds) {
    StartRace();
    Statistics* ai = opponents().at(0);
    auto* car = ai->GetComponent<Car_Controller>();
    manager().DisableRacerInput(&ai->gameObject());
    EXPECT_FALSE(ai->GetComponent<OpponentControl>()->enabled());
    EXPECT_TRUE(ai->finishedRace);
    EXPECT_TRUE(car->IsInvoking("stopMovement"));
    // The two waits bracket the allowed delay: at 0.45 s the car must not have stopped yet, and at
    // 0.45 + 1.1 = 1.55 s it must have.
    Seconds(0.45);
    EXPECT_FALSE(car->stopped);
    Seconds(1.1);
    EXPECT_TRUE(car->stopped);
}
