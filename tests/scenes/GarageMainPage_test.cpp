// The garage's main page, where the back key lands from its settings: a way on, not a dead end.
#include <gtest/gtest.h>

#include "menus/Korvani_MenuManager.h"
#include "tests/scenes/PlayFixture.h"

namespace {

class GarageMainPageTest : public PlayFixture {
protected:
    using State = Korvani_MenuManager::State;
    // Works from any page with the settings button on it. The key is held for one frame and
    // released in the next, so the second call in the test makes a fresh press.
    void OpenSettingsAndGoBack() {
        Tap("SettingsButton");
        ASSERT_EQ(menu().state, State::Settings);
        input.feed().KeyDown(KeyCode::Escape);
        Frame();
        input.feed().KeyUp(KeyCode::Escape);
        Frame();
        ASSERT_EQ(menu().state, State::Main);
        Seconds(1);
    }
    Korvani_MenuManager& menu() { return *Korvani_MenuManager::Instance; }
};

TEST_F(GarageMainPageTest, BackFromSettingsOffersTheGarageAndTheTitlePage) {
    ASSERT_TRUE(runtime.scenes().LoadSceneNow("CarMenu"));
    Seconds(1);
    OpenSettingsAndGoBack();
    Tap("GarageButton");
    EXPECT_EQ(menu().state, State::GameMode);
    EXPECT_TRUE(menu().GameModePanel->activeInHierarchy());

    // This time the trip starts from the game mode page, and back still lands on the main page.
    OpenSettingsAndGoBack();
    Tap("TitleButton");
    Seconds(0.2);
    EXPECT_EQ(scene().name(), "MainMenu");
}

}  // namespace
