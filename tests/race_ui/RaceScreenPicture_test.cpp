#include <cstdlib>
#include <functional>
#include <memory>

#include "platform/app/WindowedBackend.h"
#include "platform/render/ForwardRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/physics/Rigidbody.h"
#include "race/GhostVehicle.h"
#include "race/ReplayManager.h"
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

// The results' replay control: the race plays again under the cinematic camera, with the replay
// panel's controls and its progress bar along the bottom.
TEST_F(RaceScreenPicture, TheReplayShowsTheRaceWithItsControlsAndProgress) {
    StartRacing();
    Press("AccelButton");
    Seconds(6);
    scene().FindWithTag("Player")->GetComponent<Statistics>()->FinishRace();
    Seconds(3.5);
    Tap("WatchReplayButton");
    ASSERT_EQ(manager()._raceState, RaceState::Replay);
    Seconds(3);
    ASSERT_TRUE(ui().replayPanel->activeInHierarchy());
    const Picture replay = Draw("replay");

    EXPECT_GT(replay.Count(240, 40, 800, 440, Asphalt), 560 * 400 / 4) << "the race view, not dimmed";
    EXPECT_GT(replay.Count(24, 590, 804, 664, White), 300) << "the controls' labels";
    // About 3 s of about 12 recorded: the bar is filled a quarter of its way.
    const int filled = replay.Count(24, 678, 804, 694, Saffron) / 16;
    EXPECT_GT(filled, 780 / 8) << "the progress bar";
    EXPECT_LT(filled, 780 / 2) << "the progress bar";
}

// A time trial's ghost: the see-through copy replays the recorded lap beside the player.
TEST_F(RaceScreenPicture, TheGhostIsSeeThrough) {
    StartRacing();
    Object* player = scene().FindWithTag("Player");
    auto* recorder = player->AddComponent<GhostVehicle>();  // as a time trial equips the player
    const Vector3 start = player->transform().position();
    const Quaternion heading = player->transform().rotation();
    recorder->record = true;
    Press("AccelButton");
    Seconds(5);
    Release("AccelButton");
    manager().CreateGhostVehicle(player);
    recorder->record = false;
    // The player back where the lap began (dropped from a little above the road, as a respawn
    // drops it): the ghost drives off ahead of it.
    player->transform().SetPositionAndRotation(start + Vector3::up(), heading);
    player->GetComponent<Rigidbody>()->SetVelocity(Vector3::zero());
    Seconds(2.5);
    ASSERT_TRUE(manager().activeGhostCar);
    const Picture ghost = Draw("ghost");
    for (Renderer* body : manager().activeGhostCar->GetComponentsInChildren<Renderer>()) body->SetEnabled(false);
    const Picture without = Draw("ghost_hidden");
    EXPECT_GT(ghost.Changed(without, 320, 150, 960, 600), 1500) << "the ghost ahead";
    // Through the ghost the road and sky still show: it tints, it does not cover.
    EXPECT_GT(ghost.Count(320, 150, 960, 600, Asphalt), without.Count(320, 150, 960, 600, Asphalt) / 2);
}
