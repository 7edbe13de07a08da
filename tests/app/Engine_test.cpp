/*
 * Runs whole engines without a window and checks three things: the game boots into its title
 * scene, a quit request ends the run with its code, and a new engine finds none of the state an
 * earlier one left behind. Each test registers its scenes, if it needs any, loads one by name and
 * then lets Run step the frames. Much of the game's state sits in statics that outlive an engine
 * object, which is why the last test dirties them on purpose and reads them back after a second
 * engine is built.
 */
#include "platform/app/Engine.h"

#include <gtest/gtest.h>

#include "content/GarageCatalogue.h"
#include "menus/GraphicsQuality.h"
#include "menus/Korvani_MenuManager.h"
#include "platform/app/Application.h"
#include "platform/app/HeadlessBackend.h"
#include "platform/audio/AudioListener.h"
#include "platform/store/Prefs.h"
#include "profile/ProfileKeys.h"
#include "platform/core/Format.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/core/RandomGenerator.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsMaterials.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/store/KeyValueStore.h"
#include "profile/PlayerData.h"
#include "profile/StoreManager.h"
#include "scenes/GameScenes.h"
#include "vehicles/VehicleCamera.h"

namespace {
class QuitAfter : public Component {
public:
    int frames = 0;
    void Update() override {
        // Equality with the incremented count makes the request go out once, in the tenth update.
        if (++frames == 10) Application::Quit(3);
    }
};
}  // namespace

TEST(Engine, BootsTheGameHeadlessIntoTheTitleScene) {
    Engine engine(std::make_unique<HeadlessBackend>(), KeyValueStore::InMemory());
    GameScenes::Register(engine.runtime().scenes(), engine.runtime().resources());
    // A returning player (the first launch's welcome gift waits for a tap): the boot waits at
    // most 8 s for the menu advert's picture.
    Prefs::SetString(ProfileKeys::IsGotWelcomeGift, "true");
    ASSERT_TRUE(engine.runtime().scenes().LoadSceneNow("Boot"));
    // 490 frames at 60 a second are about 8.17 s, just past the longest wait for the picture. A
    // smaller count could end the run while the boot scene is still waiting.
    EXPECT_EQ(engine.Run(490), 0);
    EXPECT_EQ(engine.framesRun(), 490u);
    EXPECT_EQ(engine.runtime().scenes().activeScene().name(), "MainMenu");
    EXPECT_NEAR(engine.runtime().clock().time(), 490.0f / 60, 1e-3f);
    EXPECT_TRUE(Application::isHeadless());
}

TEST(Engine, StopsWhenTheGameQuitsAndReturnsItsCode) {
    Engine engine(std::make_unique<HeadlessBackend>(), nullptr);
    engine.runtime().scenes().Register("Q", [](Scene& s) { s.CreateObject("q")->AddComponent<QuitAfter>(); });
    ASSERT_TRUE(engine.runtime().scenes().LoadSceneNow("Q"));
    // No frame count is passed, so the end has to come from Quit. The frame that asks for it is
    // still counted, hence 10 below.
    EXPECT_EQ(engine.Run(), 3);
    EXPECT_EQ(engine.framesRun(), 10u);
}

// The inner block matters: it destroys the first engine before the second is constructed, as two
// games run one after the other in one process would.
TEST(Engine, ANewEngineStartsFromACleanWorld) {
    using Menu = Korvani_MenuManager;
    {
        Engine engine(std::make_unique<HeadlessBackend>(), KeyValueStore::InMemory());
        Random::InitState(42);
        // One draw moves the generator on from its seed, so both the seed and the position in the
        // sequence have to be reset.
        Random::Range(0, 10);
        Menu::LvlNo = 7;
        Menu::LvlReward = 800;
        Menu::TotalLvls = 12;
        Menu::NextLevelClick();
        VehicleCamera::raceCompleted = true;
        StoreManager::Coins = 50;
        StoreManager::Score = 60;
        PlayerData::currency = 70;
        PhysicsMaterials::Register({"Ice", 0.05f, 0.05f, 0});
        Physics::IgnoreLayerCollision(Layers::Default, Layers::Road);
        GraphicsQuality::SetQualityLevel(0, false);
        AudioListener::SetVolume(0);
        Format::SetGroupSeparator(".");
        GarageCatalogue::BodyMaterial(0)->mainTexture = GarageCatalogue::PaintTexture(1, 0);  // a paint tried on
    }
    Engine engine(std::make_unique<HeadlessBackend>(), KeyValueStore::InMemory());
    // A default-constructed generator serves as the reference. The shared one must give the same
    // first number, so nothing may draw from it between the engine's construction and this
    // comparison.
    RandomGenerator unseeded;
    EXPECT_EQ(Random::Range(0, 1'000'000), unseeded.Range(0, 1'000'000));
    EXPECT_EQ(Menu::LvlNo, 0);  // no level card pressed yet
    EXPECT_EQ(Menu::LvlReward, 0);
    // Not every default is zero: the level total goes back to 30 and the quality level below to 3.
    EXPECT_EQ(Menu::TotalLvls, 30);
    EXPECT_FALSE(Menu::ResumeCareer());
    EXPECT_FALSE(VehicleCamera::raceCompleted);
    EXPECT_EQ(StoreManager::Coins, 0);
    EXPECT_EQ(StoreManager::Score, 0);
    EXPECT_EQ(PlayerData::currency, 0);
    EXPECT_FALSE(PhysicsMaterials::Contains("Ice"));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(Layers::Default, Layers::Road));
    EXPECT_EQ(GraphicsQuality::GetQualityLevel(), 3);
    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_EQ(Format::N0(1500), "1,500");
    // The first engine put another paint on this material, so the name shows that the vehicle's
    // own livery is back.
    EXPECT_EQ(GarageCatalogue::BodyMaterial(0)->mainTexture->name, GarageCatalogue::Vehicles()[0].name + "Livery");
}
