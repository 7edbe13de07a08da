/*
 * Cars run for whole frames on prepared ground, and the tests then read what each wheel worked
 * out: the surface's name, its dust emitter, the penalty flag and the skid trail. Ground and wheel
 * are linked by a name, matched in the SurfaceManager's table by collider material or, on terrain,
 * by texture layer. Half a second of frames comes first so that the car settles. The driver's head
 * is tested apart, on a bare car without ground.
 */
#include "platform/physics/Collider.h"
#include "platform/render/ParticleEmitter.h"
#include "tests/vehicles/VehicleFixture.h"
#include "vehicles/IKRacer.h"
#include "vehicles/Skidmark.h"
#include "vehicles/SurfaceManager.h"
#include "vehicles/Wheels.h"

namespace {
// A car on loose penalty ground, with the scene's surface table and skid marks.
class WheelsTest : public VehicleFixture {
protected:
    WheelsTest() {
        // The same string has to appear here, on the ground's collider and in the table's material
        // field for the wheels to find the entry.
        PhysicsMaterials::Register({"Verge", 0.5f, 0.5f, 0});
        Ground()->GetComponent<Collider>()->SetMaterial("Verge");
        dust = scene().CreateObject("Dust");
        dust->AddComponent<ParticleEmitter>();
        auto* surfaces = scene().CreateObject("Surfaces")->AddComponent<SurfaceManager>();
        surfaces->materialSurfaces = {{.surfaceName = "Verge",
                                       .surfaceType = SurfaceType::OffRoad,
                                       .material = "Verge",
                                       .skidParticle = dust,
                                       .isPenaltySurface = true}};
        marks = scene().CreateObject("Skidmarks")->AddComponent<Skidmark>();
        car = &Car();
    }
    Object* dust;
    Skidmark* marks;
    Car_Controller* car;
};
}  // namespace

TEST_F(WheelsTest, EachWheelGetsOneDustEmitterPerSurfaceAndReportsThePenaltyGround) {
    Seconds(0.5);
    for (const auto& effects : car->wheelsComponent) {
        ASSERT_TRUE(effects);
        // Half a second is 25 frames, yet there is a single name: the emitter is cloned once and
        // then reused.
        EXPECT_EQ(effects->wheelParticleChildren, std::vector<std::string>{"Dust(Clone)"});
        EXPECT_TRUE(effects->transform().Find("Dust(Clone)"));
        EXPECT_TRUE(effects->particleToEmit);
        EXPECT_EQ(effects->currentMaterial, "Verge");
    }
    EXPECT_TRUE(car->onPenaltySurface);
}

TEST_F(WheelsTest, AHardStopOnLooseGroundLaysOneTrailPerWheelAtMetreSpacing) {
    Seconds(0.5);
    car->controllable = true;
    car->motorInput = 1;
    Seconds(4);
    ASSERT_GT(car->currentSpeed, 15);
    const int before = marks->markIndex;  // a start with wheelspin may have left some
    car->motorInput = 0;
    car->brakeInput = 1;
    car->handbrakeInput = 1;  // locks the rear wheels
    Seconds(0.5);
    EXPECT_GT(marks->markIndex, before + 2);
    // Reads the ring from slot 0, which covers the run's sections as long as markIndex has not
    // wrapped.
    for (int i = 0; i < marks->markIndex; ++i) {
        const MarkSection& s = marks->skidmarks[static_cast<size_t>(i)];
        // Skips trail starts, which hold -1, and sections that follow slot 0, which is exempt from
        // the distance test.
        if (s.LastIndex <= 0) continue;
        // Sections of different wheels share the ring, so the neighbour to measure against is
        // LastIndex, not i - 1.
        EXPECT_GE((s.Pos - marks->skidmarks[static_cast<size_t>(s.LastIndex)].Pos).magnitude(), 1.0f - 1e-4f);
    }
    car->brakeInput = car->handbrakeInput = 0;
    // Stopping the body outright ends the slip, and a wheel that no longer skids resets lastSkid
    // to -1.
    car->rigid->SetVelocity(Vector3::zero());
    Seconds(0.5);
    for (const auto& effects : car->wheelsComponent) EXPECT_EQ(effects->lastSkid, -1);  // the trails ended
}

TEST(IKRacerTest, TheDriversHeadTurnsIntoTheSteering) {
    Runtime runtime;
    Scene& scene = runtime.scenes().activeScene();
    Object* root = scene.CreateObject("Car");
    auto* car = root->AddComponent<Car_Controller>();
    Object* figure = scene.CreateObject("Driver", &root->transform());
    Object* look = scene.CreateObject("Look", &root->transform());
    look->transform().SetLocalPosition({0.2f, 1, 3});
    auto* driver = figure->AddComponent<IKRacer>();
    driver->driverLookTarget = look;
    driver->seatPosition = {-0.3f, 0.4f, 0};
    // Runs a frame with no steer first, so the target's start x of 0.2 is taken before steering
    // moves it.
    runtime.Tick(0.02);
    car->steerInput = 1;
    // Four seconds of frames give x time to come within 0.01 of 0.2 + 1 = 1.2.
    for (int i = 0; i < 200; ++i) runtime.Tick(0.02);
    EXPECT_NEAR(look->transform().localPosition().x, 1.2f, 0.01f);  // its start x plus the steer
    EXPECT_FLOAT_EQ(look->transform().localPosition().z, 3);
    EXPECT_EQ(figure->transform().localPosition(), Vector3(-0.3f, 0.4f, 0));
}

namespace {
// Flat terrain from (-50, -50) to (50, 50): "Dirt" where x < 0, "Grass" where x > 0, and the
// scene's surface table naming each layer's dust; only the grass slows a car down.
class TerrainGroundTest : public VehicleFixture {
protected:
    TerrainGroundTest() {
        Object* field = scene().CreateObject("Terrain");
        field->transform().SetPosition({-50, 0, -50});
        field->SetLayer(Layers::Ground);
        auto* terrain = field->AddComponent<TerrainCollider>();
        // 11 samples 10 m apart span 100 m, so with its corner at -50 the field ends at 50 on both
        // axes.
        terrain->SetHeights(11, 11, std::vector<float>(121, 0.0f), 10);
        // One weight per layer for each of two cells along x: {1, 0} is all Dirt, {0, 1} all
        // Grass.
        terrain->SetLayers({"Dirt", "Grass"}, 2, 1, {1, 0, /**/ 0, 1});
        auto* surfaces = scene().CreateObject("Surfaces")->AddComponent<SurfaceManager>();
        for (const char* layer : {"Dirt", "Grass"}) {
            Object* dust = scene().CreateObject(std::string(layer) + "Dust");
            dust->AddComponent<ParticleEmitter>();
            surfaces->terrainSurfaceTypes.push_back({.surfaceName = layer,
                                                     .surfaceType = SurfaceType::OffRoad,
                                                     .texture = layer,
                                                     .skidParticle = dust,
                                                     .isPenaltySurface = std::string(layer) == "Grass"});
        }
    }
};
}  // namespace

TEST_F(TerrainGroundTest, AComputerCarsWheelsKnowTheLayerUnderThemItsDustAndItsGrip) {
    const struct {
        float x;
        const char* layer;
        bool penalty;
    } cases[] = {{-25, "Dirt", false}, {25, "Grass", true}};
    for (const auto& c : cases) {
        Car_Controller& car = Car({c.x, 0.1f, 0});
        Seconds(0.5);
        for (const auto& wheel : car.wheelsComponent) {
            ASSERT_TRUE(wheel);
            EXPECT_EQ(wheel->currentTexture, c.layer);
            ASSERT_TRUE(wheel->particleToEmit);
            EXPECT_EQ(wheel->particleToEmit->gameObject().name(), std::string(c.layer) + "Dust(Clone)");
            EXPECT_EQ(wheel->wheelOnPenaltySurface, c.penalty);
        }
        EXPECT_EQ(car.onPenaltySurface, c.penalty) << c.layer;
        // Removed, with frames for it to take effect, so that the next case runs with its own car
        // alone.
        Object::Destroy(&car.gameObject());
        Seconds(0.1);
    }
}
