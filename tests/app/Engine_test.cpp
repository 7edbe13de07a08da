#include "platform/app/Engine.h"

#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/app/HeadlessBackend.h"
#include "platform/core/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "scenes/GameScenes.h"

namespace {
class QuitAfter : public Component {
public:
    int frames = 0;
    void Update() override {
        if (++frames == 10) Application::Quit(3);
    }
};
}  // namespace

TEST(Engine, BootsTheGameHeadlessIntoTheTitleScene) {
    Engine engine(std::make_unique<HeadlessBackend>(), KeyValueStore::InMemory());
    GameScenes::Register(engine.runtime().scenes(), engine.runtime().resources());
    ASSERT_TRUE(engine.runtime().scenes().LoadSceneNow("Boot"));
    EXPECT_EQ(engine.Run(120), 0);
    EXPECT_EQ(engine.framesRun(), 120u);
    EXPECT_EQ(engine.runtime().scenes().activeScene().name(), "MainMenu");
    EXPECT_NEAR(engine.runtime().clock().time(), 2.0f, 1e-3f);
    EXPECT_TRUE(Application::isHeadless());
}

TEST(Engine, StopsWhenTheGameQuitsAndReturnsItsCode) {
    Engine engine(std::make_unique<HeadlessBackend>(), nullptr);
    engine.runtime().scenes().Register("Q", [](Scene& s) { s.CreateObject("q")->AddComponent<QuitAfter>(); });
    ASSERT_TRUE(engine.runtime().scenes().LoadSceneNow("Q"));
    EXPECT_EQ(engine.Run(), 3);
    EXPECT_EQ(engine.framesRun(), 10u);
}
