#include <cstdlib>
#include <functional>
#include <memory>

#include "platform/app/WindowedBackend.h"
#include "platform/render/ForwardRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "race/Statistics.h"
#include "tests/render/XvfbDisplay.h"
#include "tests/scenes/PlayFixture.h"
#include "tests/support/ScreenPicture.h"

// The first track's race screen drawn by the game's renderer in a 1280×720 window (Mesa's
// software rasteriser under Xvfb), checked region by region.
class RaceScreenPicture : public PlayFixture {
protected:
    using Picture = ScreenPicture;

    static bool White(const Color& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }
    // The sky and the haze at the horizon: bright, and never as warm as the walls or the ground.
    static bool Sky(const Color& c) { return c.r > 0.6f && c.g > 0.6f && c.b > 0.6f && c.b > c.r - 0.05f; }
    // The pages' dark blue-grey panels.
    static bool PanelGrey(const Color& c) {
        return std::abs(c.r - 0.13f) < 0.03f && std::abs(c.g - 0.13f) < 0.03f && c.b > c.r + 0.015f && c.b < 0.2f;
    }
    // The asphalt: a dark, nearly neutral grey.
    static bool Asphalt(const Color& c) {
        return c.r > 0.12f && c.r < 0.45f && std::abs(c.r - c.g) < 0.04f && std::abs(c.g - c.b) < 0.06f;
    }
    static bool Saffron(const Color& c) { return c.r > 0.85f && c.g > 0.45f && c.g < 0.75f && c.b < 0.3f; }

    void SetUp() override {
        EnsureDisplay();
        if (HasFatalFailure()) return;
        std::string error;
        window = OpenTestWindow("race screen test", kWidth, kHeight, error);
        ASSERT_TRUE(window) << error;
        ASSERT_EQ(window->drawableWidth(), kWidth);
        ASSERT_EQ(window->drawableHeight(), kHeight);
    }

    Picture Draw(const char* name) {
        window->renderer().Render(runtime.scenes(), kWidth, kHeight);
        Picture picture{ReadScreenPixels(kWidth, kHeight)};
        if (const char* dir = std::getenv("RR_HUD_PICTURES"))
            WritePng(std::string(dir) + "/" + name + ".png", kWidth, kHeight, picture.rgba);
        return picture;
    }

    std::unique_ptr<WindowedBackend> window;
};

TEST_F(RaceScreenPicture, TheRaceViewShowsSkyRoadRacersAndTheHud) {
    StartRacing();
    Press("AccelButton");
    Seconds(3);
    const Picture race = Draw("race_view");
    const int band = 300 * 40;

    EXPECT_GT(race.Count(320, 0, 620, 40, Sky), band * 8 / 10) << "sky above the horizon";
    EXPECT_GT(race.Count(440, 600, 840, 700, Asphalt), 400 * 100 / 3) << "the road ahead of the rickshaw";
    EXPECT_GT(race.Count(24, 20, 284, 150, White), 300) << "position and lap, top-left";
    EXPECT_GT(race.Count(936, 20, 1256, 170, White), 300) << "times, top-right";
    EXPECT_GT(race.Count(24, 170, 284, 410, White), 300) << "standings down the left";
    EXPECT_GT(race.Count(770, 480, 990, 700, White), 60) << "the speed gauge, bottom-right";

    // The racers: the same view without them differs where they stand.
    for (Statistics* racer : scene().FindObjectsOfType<Statistics>())
        for (Renderer* body : racer->gameObject().GetComponentsInChildren<Renderer>()) body->SetEnabled(false);
    const Picture empty = Draw("race_view_without_racers");
    EXPECT_GT(race.Changed(empty, 320, 200, 960, 600), 4000) << "the player's rickshaw and the racers ahead";
}

TEST_F(RaceScreenPicture, TheResultsSitBesideTheLevelPageAfterTheFinish) {
    StartRacing();
    scene().FindWithTag("Player")->GetComponent<Statistics>()->FinishRace();
    Seconds(3.5);  // the finish banner for 2 s, then the results and the page sliding in
    ASSERT_TRUE(ui().raceCompletePanel->activeInHierarchy());
    const Picture results = Draw("results");

    EXPECT_GT(results.Count(40, 40, 800, 110, Saffron), 800) << "the results title";
    EXPECT_GT(results.Count(60, 130, 780, 420, White), 3000) << "a row per racer";
    EXPECT_EQ(results.Count(320, 0, 620, 40, Sky), 0) << "the view is dimmed behind the pages";
    EXPECT_GT(results.Count(60, 330, 780, 520, PanelGrey), 720 * 190 * 8 / 10) << "the results panel on the left";
    EXPECT_GT(results.Count(840, 340, 1220, 440, PanelGrey), 380 * 100 * 8 / 10) << "the level page on the right";
    EXPECT_GT(results.Count(840, 400, 1220, 660, [](const Color& c) { return Saffron(c) || c.g > c.r + 0.3f; }) +
                  results.Count(840, 40, 1220, 110, [](const Color& c) { return c.g > c.r + 0.3f || c.r > c.g + 0.4f; }),
              2000)
        << "its coloured title and its primary button";
}
