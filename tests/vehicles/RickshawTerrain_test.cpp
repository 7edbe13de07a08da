#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/TerrainCollider.h"
#include "platform/render/ParticleEmitter.h"
#include "tests/vehicles/PlayerVehicleFixture.h"

// The rickshaw knows a layered terrain by the heaviest texture layer under each wheel, as it knows
// other ground by its tag: its tuning's entry for that layer colours the wheel's dust.
TEST_F(PlayerVehicleTest, TheRickshawKnowsTheTerrainLayerUnderEachWheel) {
    Object* field = scene().CreateObject("Terrain");
    field->transform().SetPosition({-50, 0, -50});
    field->SetLayer(Layers::Ground);
    field->SetTag("Grass");  // the tag alone would call every layer grass
    auto* terrain = field->AddComponent<TerrainCollider>();
    terrain->SetHeights(11, 11, std::vector<float>(121, 0.0f), 10);
    terrain->SetLayers({"Dirt", "Grass"}, 2, 1, {1, 0, /**/ 0, 1});
    Object* dust = scene().CreateObject("Dust");
    dust->AddComponent<ParticleEmitter>();

    const RickshawTuning tuning = VehicleTuning::Rickshaw();
    const auto entry = [&](const char* tag) {
        for (const auto& ground : tuning.carSetting.hitGround)
            if (ground.tag == tag) return ground.brakeColor;
        ADD_FAILURE() << "no ground entry " << tag;
        return Color::white();
    };
    const struct {
        float x;
        Color colour;
    } cases[] = {{-25, entry("Dirt")}, {25, entry("Grass")}};
    for (const auto& c : cases) {
        VehicleControl* rickshaw = Rickshaw({c.x, 0.05f, 0}, false);
        rickshaw->carParticles.brakeParticlePerfab = dust;
        Seconds(0.5);
        int wheels = 0;
        for (Transform* child : rickshaw->transform().children())
            if (child->gameObject().name() == "WheelParticle") {
                ++wheels;
                EXPECT_TRUE(Color::Approximately(child->gameObject().GetComponent<ParticleEmitter>()->startColor,
                                                 c.colour, 1e-4f))
                    << "at x = " << c.x;
            }
        EXPECT_GT(wheels, 0);
        Object::Destroy(&rickshaw->gameObject());
        Seconds(0.1);
    }
}
