/*
 * Renders the race scene into a 1280 by 720 pixel buffer and checks what is visible by counting
 * pixels in fixed screen rectangles. Each test puts the race into a state through the fixture,
 * lets frames run until the fade or slide has ended, then takes a picture and counts near-white,
 * green or non-background pixels in it. Where something must be drawn the count is a lower bound,
 * so small changes in glyph shapes do not matter, while areas that must be clear are held to
 * exactly zero.
 */
#include <cstdlib>

#include "menus/Korvani_MenuManager.h"
#include "race/DriftPointController.h"
#include "platform/ui/UISoftwareRaster.h"
#include "platform/ui/UISystem.h"
#include "tests/race_ui/RaceHudFixture.h"

// The race screens drawn by the interface's software rasterizer over a plain background.
class HudPicture : public RaceHudFixture {
protected:
    // Neither colour test may mistake the background for text: no channel reaches the 0.9 of the
    // white test, and green at 0.6 stays under the 0.8 of the green test.
    static constexpr Color kBackground{0.45f, 0.6f, 0.4f, 1};

    UISoftwareRaster Draw() {
        UISoftwareRaster raster(1280, 720);
        raster.Clear(kBackground);
        raster.Draw(UISystem().BuildDrawList(runtime.scenes().activeScene(), 1280, 720));
        return raster;
    }
    // Pixels near white in a screen rectangle (y down), as the HUD's texts draw them.
    static int WhitePixels(const UISoftwareRaster& raster, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Color c = raster.Pixel(x, y);
                if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) ++n;
            }
        return n;
    }
    // Counts pixels that differ from the background by more than a 0.01 tolerance. As in
    // WhitePixels, column x1 and row y1 are left out, so 400 to 880 spans 480 columns.
    static int ChangedPixels(const UISoftwareRaster& raster, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (!Color::Approximately(raster.Pixel(x, y), kBackground, 0.01f)) ++n;
        return n;
    }
};

TEST_F(HudPicture, TheRaceDisplayDrawsInItsCornersAndLeavesTheRoadAheadClear) {
    StartRacing();
    SetStandings(PlayerThenOpponents());
    Seconds(2.5);  // the start fade is over
    const UISoftwareRaster raster = Draw();
    EXPECT_GT(WhitePixels(raster, 24, 20, 284, 150), 500) << "position and lap, top-left";
    EXPECT_GT(WhitePixels(raster, 936, 20, 1256, 170), 500) << "times, top-right";
    EXPECT_GT(WhitePixels(raster, 24, 170, 284, 330), 500) << "standings, left";
    EXPECT_GT(WhitePixels(raster, 770, 480, 990, 700), 200) << "speed, bottom-right";
    EXPECT_EQ(ChangedPixels(raster, 400, 200, 880, 420), 0) << "the centre of the screen";
    if (const char* dir = std::getenv("RR_HUD_PICTURES")) raster.WritePng(std::string(dir) + "/hud_race.png");
}

TEST_F(HudPicture, TheLevelCompletePageCoversTheRaceWithItsResults) {
    Korvani_MenuManager::LvlReward = 800;
    StartRacing();
    SetStandings(PlayerThenOpponents());
    manager().SwitchRaceState(RaceState::Complete);
    Seconds(1);  // the page has slid in
    const UISoftwareRaster raster = Draw();
    // The rectangle holds 480 * 220 = 105,600 pixels, so more than 95,040 of them must be covered.
    // Multiplying before dividing keeps the integer arithmetic exact.
    EXPECT_GT(ChangedPixels(raster, 400, 200, 880, 420), 480 * 220 * 9 / 10);
    EXPECT_GT(WhitePixels(raster, 180, 190, 1100, 360), 2000) << "the results rows";
    if (const char* dir = std::getenv("RR_HUD_PICTURES")) raster.WritePng(std::string(dir) + "/hud_complete.png");
}

TEST_F(HudPicture, TheDriftDisplayShowsTheTotalTheDriftInProgressItsMultiplierAndTheStatus) {
    StartRacing([](Korvani_RaceManager& m) { m._raceType = RaceType::Drift; });
    Seconds(2.5);  // the start fade is over
    DriftPointController* drift = player()->GetComponent<DriftPointController>();
    ASSERT_TRUE(drift);
    // Taken after the fade and before any points are set, so it serves as the baseline for the
    // counts below.
    const UISoftwareRaster before = Draw();
    drift->totalDriftPoints = 12500;
    drift->currentDriftPoints = 3500;
    drift->driftMultiplier = 3;
    Korvani_RaceManager::hooks.driftStatus.Emit("+ 2,000", Color::green());
    // The points were written straight into the controller; this frame carries them into the
    // texts, 12500 becoming "12,500 Pts".
    Frame();
    EXPECT_EQ(ui().driftUI.totalDriftPoints->text, "12,500 Pts");
    EXPECT_EQ(ui().driftUI.currentDriftPoints->text, "+ 3,500 Pts");
    EXPECT_EQ(ui().driftUI.driftMultiplier->text, "x 3");
    EXPECT_EQ(ui().driftUI.driftStatus->text, "+ 2,000");
    EXPECT_EQ(ui().driftUI.goldPoints->text, "10,000");

    const UISoftwareRaster raster = Draw();
    // The panel sits under the message line, across the top centre.
    auto greenPixels = [&raster](const UISoftwareRaster& r) {
        int n = 0;
        for (int y = 240; y < 480; ++y)
            for (int x = 360; x < 920; ++x) {
                const Color c = r.Pixel(x, y);
                if (c.g > 0.8f && c.r < 0.4f && c.b < 0.4f) ++n;
            }
        return n;
    };
    EXPECT_EQ(greenPixels(before), 0);
    EXPECT_GT(greenPixels(raster), 100) << "the status line";
    // The margin is taken over the earlier picture, so whatever the rectangle already showed is
    // not counted as part of the drift.
    EXPECT_GT(ChangedPixels(raster, 360, 240, 920, 480), ChangedPixels(before, 360, 240, 920, 480) + 1000)
        << "the drift in progress and its multiplier";
    if (const char* dir = std::getenv("RR_HUD_PICTURES")) raster.WritePng(std::string(dir) + "/hud_drift.png");

    // The status clears itself two seconds on.
    Seconds(2.1);
    EXPECT_EQ(ui().driftUI.driftStatus->text, "");
}
