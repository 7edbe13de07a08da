#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/TerrainCollider.h"
#include "tests/physics/PhysicsFixture.h"
#include "tests/support/LogCapture.h"

namespace {
// A flat 100 m square from (-50, -50) to (50, 50), cells of 10 m, with a 4 × 2 weight map.
class TerrainLayersTest : public PhysicsFixture {
protected:
    TerrainCollider& Terrain() {
        Object* field = Make("Terrain", {-50, 0, -50});
        auto* terrain = field->AddComponent<TerrainCollider>();
        terrain->SetHeights(11, 11, std::vector<float>(121, 0.0f), 10);
        return *terrain;
    }
};
}  // namespace

TEST_F(TerrainLayersTest, TheHeaviestLayerAtTheTexelUnderAPointNamesTheGround) {
    TerrainCollider& terrain = Terrain();
    EXPECT_EQ(terrain.HeaviestLayerAt({0, 0, 0}), "");  // no layers yet
    // Texels 25 m wide and 50 m deep; row 0 is the near half (z < 0).
    terrain.SetLayers({"Dirt", "Grass", "Sand"}, 4, 2,
                      {1, 0.5f, 0.2f, 0, /**/ 0, 0, 0, 0,      // Dirt
                       0, 0.5f, 0.7f, 0, /**/ 1, 0, 0, 0.4f,   // Grass
                       0, 0.4f, 0.1f, 1, /**/ 0, 0, 0, 0.6f});  // Sand
    const struct {
        Vector3 at;
        const char* layer;
    } cases[] = {
        {{-40, 0, -10}, "Dirt"},    // texel (0, 0)
        {{-10, 0, -10}, "Dirt"},    // (1, 0): Dirt and Grass tie, the first wins
        {{10, 0, -49}, "Grass"},    // (2, 0)
        {{40, 0, -1}, "Sand"},      // (3, 0)
        {{-40, 0, 10}, "Grass"},    // (0, 1)
        {{-10, 0, 10}, "Dirt"},     // (1, 1): all zero, the first wins
        {{49, 0, 49}, "Sand"},      // (3, 1)
        {{-90, 0, -90}, "Dirt"},    // off the map: its nearest texel (0, 0)
        {{200, 0, 200}, "Sand"},    // off the map: (3, 1)
    };
    for (const auto& c : cases) EXPECT_EQ(terrain.HeaviestLayerAt(c.at), c.layer) << c.at.x << ", " << c.at.z;
}

TEST_F(TerrainLayersTest, AWeightMapOfTheWrongSizeLeavesNoLayersAndIsLogged) {
    TerrainCollider& terrain = Terrain();
    terrain.SetLayers({"Dirt"}, 2, 2, {1, 1, 1, 1});
    LogCapture log;
    terrain.SetLayers({"Dirt", "Grass"}, 2, 2, {1, 1, 1});
    EXPECT_TRUE(terrain.layerTextures().empty());
    EXPECT_EQ(terrain.HeaviestLayerAt({0, 0, 0}), "");
    EXPECT_TRUE(log.Mentions(LogLevel::Error, "3 layer weights for 2 layers of 2 x 2 texels"));
}
