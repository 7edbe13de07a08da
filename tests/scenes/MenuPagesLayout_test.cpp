#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "menus/Korvani_MenuManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "platform/sdk/StandInGameServices.h"
#include "profile/ProfileKeys.h"
#include "services/AchievementsPage.h"
#include "services/LeaderboardPage.h"
#include "services/PlayServicesController.h"
#include "services/WelcomeGiftPage.h"
#include "tests/scenes/PlayFixture.h"

// Every page of the two menu scenes laid out for a 1280×720 screen and a wide 2400×1080 phone:
// each button on the screen lies wholly on it and is at least a touch target in size.
class MenuPagesLayout : public PlayFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The scene the helpers look at: the active one unless a test names another (the services'
    // pages live in the kept scene).
    const Scene& checked() { return checkedScene ? *checkedScene : scene(); }
    const Scene* checkedScene = nullptr;

    void LayOut() {
        const auto [width, height] = GetParam();
        for (Canvas* canvas : checked().FindObjectsOfType<Canvas>()) canvas->SetScreenSize(width, height);
    }
    // Names of the page's buttons that break the rules, with the reason; "no buttons" when the
    // page shows none.
    std::string Misplaced() {
        const auto [width, height] = GetParam();
        const float scale = Canvas::ScaleFactor(width, height, {1280, 720}, 1);
        std::string faults;
        int shown = 0;
        for (Button* button : checked().FindObjectsOfType<Button>()) {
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
    // Texts that do not fit their box (a button's label with room to spare at each end), and
    // pairs of texts whose letters would cross; "" when the page reads cleanly.
    std::string Crowded() {
        const auto [width, height] = GetParam();
        const float scale = Canvas::ScaleFactor(width, height, {1280, 720}, 1);
        const Font& font = *Font::Default();
        struct Shown {
            std::string name;
            UIRect ink;
            const Text* text;
        };
        std::vector<Shown> shown;
        std::string faults;
        for (Text* text : checked().FindObjectsOfType<Text>()) {
            const auto* rect = text->gameObject().GetComponent<RectTransform>();
            if (!text->isActiveAndEnabled() || text->text.empty() || text->color.a <= 0 || !rect) continue;
            const UIRect box = rect->screenRect();
            if (box.xMax <= 0 || box.xMin >= static_cast<float>(width)) continue;  // a card waiting off the screen
            const float k = scale * rect->placement().scale.y;
            const Vector2 need = text->Measure(font) * k;
            const std::string name = text->gameObject().transform().parent()->gameObject().name() + "/" +
                                     text->gameObject().name() + " \"" + text->text + "\"";
            // A button's own label keeps a margin at each end.
            const Transform* up = text->gameObject().transform().parent();
            const bool label = up && up->gameObject().GetComponent<Button>() && !text->wrap;
            const float margin = label ? 12 * scale : 0;
            if (need.x > box.width() - 2 * margin + 0.5f || need.y > box.height() + 0.5f)
                faults += name + " does not fit its box; ";
            // Where the letters are: the needed size placed in the box by the alignment.
            const int a = static_cast<int>(text->alignment);
            const float fx = static_cast<float>(a % 3) * 0.5f, fy = static_cast<float>(a / 3) * 0.5f;
            const float w = std::min(need.x, box.width()), h = std::min(need.y, box.height());
            const float x0 = box.xMin + (box.width() - w) * fx, y0 = box.yMin + (box.height() - h) * fy;
            shown.push_back({name, {x0, y0, x0 + w, y0 + h}, text});
        }
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const UIRect& a = shown[i].ink;
                const UIRect& b = shown[j].ink;
                if (std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin) > 1 &&
                    std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin) > 1)
                    faults += shown[i].name + " overlaps " + shown[j].name + "; ";
            }
        // Nor may a button lie over a text that is not its own; a cover over its whole card (a
        // lock) dims the card's texts on purpose.
        for (Button* button : checked().FindObjectsOfType<Button>()) {
            const auto* rect = button->gameObject().GetComponent<RectTransform>();
            const auto* face = button->gameObject().GetComponent<Graphic>();
            if (!button->isActiveAndEnabled() || !rect || !face || face->color.a <= 0.05f) continue;
            const UIRect b = rect->screenRect();
            const Transform* card = button->transform().parent();
            const auto* cardRect = card ? card->gameObject().GetComponent<RectTransform>() : nullptr;
            const bool cover = cardRect && std::abs(cardRect->screenRect().width() - b.width()) < 1 &&
                               std::abs(cardRect->screenRect().height() - b.height()) < 1;
            for (const Shown& t : shown) {
                bool own = false;
                for (const Transform* up = &t.text->transform(); up && !own; up = up->parent())
                    own = up == &button->transform() || (cover && up == card);
                if (own) continue;
                if (std::min(b.xMax, t.ink.xMax) - std::max(b.xMin, t.ink.xMin) > 1 &&
                    std::min(b.yMax, t.ink.yMax) - std::max(b.yMin, t.ink.yMin) > 1)
                    faults += button->gameObject().name() + " lies over " + t.name + "; ";
            }
        }
        return faults;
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

TEST_P(MenuPagesLayout, NoTwoTextsOverlapAndEveryLabelFitsOnAnyPage) {
    Prefs::SetString(ProfileKeys::BestTime("Circuit", 1), "01:23:45");  // the level card's widest facts
    ASSERT_TRUE(runtime.scenes().LoadSceneNow("MainMenu"));
    Seconds(2);
    LayOut();
    EXPECT_EQ(Crowded(), "") << "title page";

    ASSERT_TRUE(runtime.scenes().LoadSceneNow("CarMenu"));
    Frame();
    using State = Korvani_MenuManager::State;
    for (const State state : {State::GameMode, State::VehicleSelect, State::Customize, State::TrackSelect,
                              State::Settings, State::Main, State::Loading}) {
        menu().state = state;
        menu().UpdateUI();
        Seconds(1.5);
        LayOut();
        EXPECT_EQ(Crowded(), "") << "page " << static_cast<int>(state);
    }
    // A locked level card.
    menu().state = State::TrackSelect;
    menu().UpdateUI();
    Seconds(1.5);
    menu().NextArrow();  // level 2, locked on a new profile
    Seconds(1.5);
    LayOut();
    EXPECT_EQ(Crowded(), "") << "a locked level";
}

// The game services' pages over the title page, filled as a player sees them: long names and big
// numbers included.
TEST_P(MenuPagesLayout, TheLeaderboardAndAchievementPagesReadCleanly) {
    ASSERT_TRUE(runtime.scenes().LoadSceneNow("Boot"));
    Frame();
    WelcomeGiftPage::instance->gameObject().SetActive(false);
    PlayServicesController& play = *PlayServicesController::instance;
    StandInGameServices& account = *play.standIn();
    account.playerName = "Abhimanyu Venkataraman";
    account.Authenticate(true, {});
    account.ReportScore(play.LeaderboardId, 1234567890, {});
    for (const std::string& id : play.AchievementIds) account.ReportProgress(id, 100, {});
    account.ReportProgress(play.AchievementIds[9], 100, {});
    Frame();
    checkedScene = &runtime.scenes().persistentScene();
    for (const bool leaderboard : {true, false}) {
        SCOPED_TRACE(leaderboard ? "leaderboard" : "achievements");
        if (leaderboard) LeaderboardPage::instance->Open();
        else AchievementsPage::instance->Open();
        LayOut();
        Frame();
        EXPECT_EQ(Misplaced(), "");
        EXPECT_EQ(Crowded(), "");
        LeaderboardPage::instance->Close();
        AchievementsPage::instance->Close();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuPagesLayout,
                         ::testing::Values(std::pair{1280, 720}, std::pair{2400, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });
