#include <string>

#include "menus/Korvani_MenuManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "tests/scenes/PlayFixture.h"

// Every page of the two menu scenes laid out for a 1280×720 screen and a wide 2400×1080 phone:
// each button on the screen lies wholly on it and is at least a touch target in size.
class MenuPagesLayout : public PlayFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void LayOut() {
        const auto [width, height] = GetParam();
        for (Canvas* canvas : scene().FindObjectsOfType<Canvas>()) canvas->SetScreenSize(width, height);
    }
    // Names of the page's buttons that break the rules, with the reason; "no buttons" when the
    // page shows none.
    std::string Misplaced() {
        const auto [width, height] = GetParam();
        const float scale = Canvas::ScaleFactor(width, height, {1280, 720}, 1);
        std::string faults;
        int shown = 0;
        for (Button* button : scene().FindObjectsOfType<Button>()) {
            const auto* rect = button->gameObject().GetComponent<RectTransform>();
            if (!button->isActiveAndEnabled() || !button->interactable || !rect) continue;
            const UIRect r = rect->screenRect();
            const bool touches = r.xMax > 0 && r.xMin < static_cast<float>(width) && r.yMax > 0 &&
                                 r.yMin < static_cast<float>(height);
            if (!touches) continue;  // waiting off the screen (the level cards either side)
            ++shown;
            if (r.xMin < -0.5f || r.yMin < -0.5f || r.xMax > width + 0.5f || r.yMax > height + 0.5f)
                faults += button->gameObject().name() + " runs off the screen; ";
            if (r.width() < 96 * scale - 0.5f || r.height() < 96 * scale - 0.5f)
                faults += button->gameObject().name() + " is smaller than a touch target; ";
        }
        return shown == 0 ? "no buttons" : faults;
    }
    Korvani_MenuManager& menu() { return *Korvani_MenuManager::Instance; }
};

TEST_P(MenuPagesLayout, EveryButtonOfTheTitlePageIsOnTheScreenAndBigEnough) {
    ASSERT_TRUE(runtime.scenes().LoadSceneNow("MainMenu"));
    Seconds(2);
    LayOut();
    EXPECT_EQ(Misplaced(), "");
}

TEST_P(MenuPagesLayout, EveryButtonOfEachGaragePageIsOnTheScreenAndBigEnough) {
    ASSERT_TRUE(runtime.scenes().LoadSceneNow("CarMenu"));
    Frame();
    using State = Korvani_MenuManager::State;
    for (const State state : {State::GameMode, State::VehicleSelect, State::Customize, State::TrackSelect,
                              State::Settings, State::Main, State::Loading, State::QuickRace}) {
        menu().state = state;
        menu().UpdateUI();
        Seconds(1.5);  // the page has slid in
        LayOut();
        EXPECT_EQ(Misplaced(), "") << "page " << static_cast<int>(state);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuPagesLayout,
                         ::testing::Values(std::pair{1280, 720}, std::pair{2400, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });
