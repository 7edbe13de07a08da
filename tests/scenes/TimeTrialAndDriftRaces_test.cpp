#include <gtest/gtest.h>

#include <memory>

#include "platform/app/Engine.h"
#include "platform/app/HeadlessBackend.h"
#include "platform/core/Format.h"
#include "platform/core/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "race/Korvani_RaceManager.h"
#include "race/Statistics.h"
#include "race_ui/Korvani_RaceUI.h"
#include "scenes/GameScenes.h"
#include "scenes/ScriptedRace.h"
#include "vehicles/Autopilot.h"
#include "vehicles/PlayerControl.h"

namespace {
struct Game {
    Game() { GameScenes::Register(engine.runtime().scenes(), engine.runtime().resources()); }
    nlohmann::json Race(ScriptedRace::Options options) {
        std::string error;
        std::optional<nlohmann::json> report = ScriptedRace::Run(engine, options, error);
        EXPECT_TRUE(report) << error;
        return report.value_or(nlohmann::json::object());
    }
    Engine engine{std::make_unique<HeadlessBackend>(), KeyValueStore::InMemory()};
};

ScriptedRace::Options RaceOf(const std::string& type, int track, int laps) {
    ScriptedRace::Options options;
    options.raceType = type;
    options.scene = SceneNames::Track(track);
    options.laps = laps;
    options.autopilot = true;
    return options;
}
}  // namespace

// `--race --race-type TimeTrial --autopilot` on every track: the rickshaw is driven to the line,
// the clock starts there and the laps are run; the ghost is no racer of its own.
class TimeTrialRace : public ::testing::TestWithParam<int> {};

TEST_P(TimeTrialRace, StartsAtTheLineAndFinishesItsLaps) {
    Game game;
    const nlohmann::json report = game.Race(RaceOf("TimeTrial", GetParam(), 2));
    EXPECT_TRUE(report["completed"].get<bool>());
    ASSERT_EQ(report["racers"].size(), 1u);
    const nlohmann::json& you = report["racers"][0];
    EXPECT_TRUE(you["finished"].get<bool>());
    EXPECT_EQ(you["lapsCompleted"], 2);
    EXPECT_EQ(you["lapTimes"].size(), 2u);
    // The drive from the start point to the line is not on the clock.
    const double toTheLine = report["playerRaceSeconds"].get<double>() - you["totalTime"].get<double>();
    EXPECT_GT(toTheLine, 0.5);
    EXPECT_LT(toTheLine, 10);
}

INSTANTIATE_TEST_SUITE_P(TenTracks, TimeTrialRace, ::testing::Range(1, 11));

// Without the scripted autopilot the computer still drives the rickshaw to the line, and hands
// it to the player there.
TEST(TimeTrialHandOver, TheComputerDrivesTheRickshawToTheLineAndThePlayerHasItFromThere) {
    Game game;
    ScriptedRace::Options options = RaceOf("TimeTrial", 1, 1);
    options.autopilot = false;
    options.maxSimulatedSeconds = 12;
    game.Race(options);
    ASSERT_TRUE(Korvani_RaceManager::instance);
    EXPECT_TRUE(Korvani_RaceManager::instance->raceStarted);
    Object* you = game.engine.runtime().scenes().activeScene().FindWithTag("Player");
    ASSERT_TRUE(you);
    const Autopilot* pilot = you->GetComponent<Autopilot>();
    ASSERT_TRUE(pilot) << "the hand-over to the computer drove it";
    EXPECT_FALSE(pilot->enabled());
    EXPECT_TRUE(you->GetComponent<PlayerControl>()->enabled());
    EXPECT_GT(you->GetComponent<Statistics>()->totalTimeCounter, 0);

    // A later hand-over (a finish with the race driving on) gives it back to the computer.
    you->GetComponent<Statistics>()->AIMode();
    EXPECT_TRUE(pilot->enabled());
    EXPECT_FALSE(you->GetComponent<PlayerControl>()->enabled());
}

// The autopilot slides through the bends: the drift race scores, and the place, the results page
// and the points agree on the medal.
TEST(DriftRace, TheAutopilotScoresAndTheMedalMatchesThePoints) {
    Game game;
    const nlohmann::json report = game.Race(RaceOf("Drift", 1, 1));
    EXPECT_TRUE(report["completed"].get<bool>());
    ASSERT_EQ(report["racers"].size(), 1u);
    const nlohmann::json& you = report["racers"][0];
    const float points = you["driftPoints"].get<float>();
    EXPECT_GT(points, 1000);
    EXPECT_GT(you["bestDrift"].get<float>(), 0);
    EXPECT_LE(you["bestDrift"].get<float>(), points);
    EXPECT_GT(you["longestDrift"].get<float>(), 0);
    const Korvani_RaceManager& race = *Korvani_RaceManager::instance;
    const int medal = points >= race.goldDriftPoints ? 1 : points >= race.silverDriftPoints ? 2 : points >= race.bronzeDriftPoints ? 3 : 4;
    EXPECT_EQ(you["standing"], medal);

    game.engine.Run(game.engine.framesRun() + 150);  // the results page shows 2 s after the finish
    const Korvani_RaceUI& ui = *Korvani_RaceUI::instance;
    EXPECT_EQ(ui.driftResults.gold->gameObject().activeSelf(), medal == 1);
    EXPECT_EQ(ui.driftResults.silver->gameObject().activeSelf(), medal == 2);
    EXPECT_EQ(ui.driftResults.bronze->gameObject().activeSelf(), medal > 2);
    EXPECT_EQ(ui.driftResults.totalPoints->text, "Total Points : " + Format::N0(points));
    EXPECT_EQ(ui.driftResults.bestDrift->text, "Best Drift : " + Format::N0(you["bestDrift"].get<float>()) + " pts");
}
