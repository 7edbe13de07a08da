#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/app/HeadlessBackend.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "race/Korvani_RaceManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "profile/ProfileKeys.h"
#include "scenes/GameScenes.h"
#include "scenes/ScriptedRace.h"

namespace {
// One scripted race on the first track with a fresh profile, as `--headless --race` runs it.
nlohmann::json Race(std::uint64_t seed, const std::string& difficulty, int laps = 3, int opponents = 5) {
    Engine engine(std::make_unique<HeadlessBackend>(), KeyValueStore::InMemory());
    GameScenes::Register(engine.runtime().scenes(), engine.runtime().resources());
    ScriptedRace::Options options;
    options.raceType = "Circuit";
    options.laps = laps;
    options.opponents = opponents;
    options.difficulty = difficulty;
    options.seed = seed;
    options.autopilot = true;
    std::string error;
    std::optional<nlohmann::json> report = ScriptedRace::Run(engine, options, error);
    EXPECT_TRUE(report) << error;
    return report.value_or(nlohmann::json::object());
}

float Median(std::vector<float> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<float> LapTimes(const nlohmann::json& report, bool computerRacersOnly) {
    std::vector<float> laps;
    for (const auto& racer : report["racers"])
        if (!computerRacersOnly || !racer["player"].get<bool>())
            for (const auto& lap : racer["lapTimes"]) laps.push_back(lap.get<float>());
    return laps;
}
}  // namespace

// The field of a career race: five computer racers on Medium and the autopiloted player, three
// laps. Everyone gets home, nobody needs the respawn more than twice, and no lap is far off the
// race's median lap (a racer who is stuck, spun for long or cut the course shows up here).
class FieldRace : public ::testing::TestWithParam<int> {};

TEST_P(FieldRace, EveryRacerFinishesCleanlyAndNoLapIsFarFromTheMedian) {
    const nlohmann::json report = Race(static_cast<std::uint64_t>(GetParam()), "Medium");
    ASSERT_EQ(report["racers"].size(), 6u);
    const float median = Median(LapTimes(report, false));
    int pickups = 0;
    for (const auto& racer : report["racers"]) pickups += racer["pickups"].get<int>();
    EXPECT_GT(pickups, 0) << "three laps past six nitro pickups a lap";
    for (const auto& racer : report["racers"]) {
        const std::string who = racer["name"].get<std::string>() + " (" + racer["vehicle"].get<std::string>() + ")";
        EXPECT_TRUE(racer["finished"].get<bool>()) << who;
        EXPECT_EQ(racer["lapsCompleted"], 3) << who;
        EXPECT_LE(racer["respawns"].get<int>(), 2) << who;
        ASSERT_EQ(racer["lapTimes"].size(), 3u) << who;
        for (const auto& lap : racer["lapTimes"])
            EXPECT_NEAR(lap.get<float>(), median, 0.25f * median) << who << ", median lap " << median;
    }
}

// Hard computer racers lap faster than Easy ones on the same seed.
TEST_P(FieldRace, HardComputerRacersLapFasterThanEasyOnes) {
    const auto seed = static_cast<std::uint64_t>(GetParam());
    const float easy = Median(LapTimes(Race(seed, "Easy"), true));
    const float hard = Median(LapTimes(Race(seed, "Hard"), true));
    EXPECT_LT(hard, easy);
}

INSTANTIATE_TEST_SUITE_P(TwentySeeds, FieldRace, ::testing::Range(1, 21));

TEST(ScriptedRaceTest, TheSameSeedAndOptionsGiveTheSameReportTimesIncluded) {
    nlohmann::json first = Race(7, "Medium", 1, 3);
    nlohmann::json second = Race(7, "Medium", 1, 3);
    first.erase("wallSeconds");
    second.erase("wallSeconds");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first["racers"].size(), 4u);
    EXPECT_GT(first["simulatedSeconds"].get<double>(), first["playerRaceSeconds"].get<double>() - 1e-9);
}

TEST(ScriptedRaceTest, AnUnknownSceneOrRaceTypeIsRefusedWithAReason) {
    Engine engine(std::make_unique<HeadlessBackend>(), KeyValueStore::InMemory());
    GameScenes::Register(engine.runtime().scenes(), engine.runtime().resources());
    std::string error;
    ScriptedRace::Options options;
    options.scene = "Nowhere";
    EXPECT_FALSE(ScriptedRace::Run(engine, options, error));
    EXPECT_EQ(error, "there is no scene named 'Nowhere'");
    options.scene = "Track01";
    options.raceType = "Sprint";
    EXPECT_FALSE(ScriptedRace::Run(engine, options, error));
    EXPECT_EQ(error, "unknown race type 'Sprint'");
}

// A race outside the career (no level card pressed) is no career level: it opens nothing and
// keeps no level's best time, and its minimap shows its own route whole.
TEST(ScriptedRaceTest, ARaceOutsideTheCareerOpensNoLevelAndFramesItsOwnRoute) {
    Engine engine(std::make_unique<HeadlessBackend>(), KeyValueStore::InMemory());
    GameScenes::Register(engine.runtime().scenes(), engine.runtime().resources());
    ScriptedRace::Options options;
    options.raceType = "Circuit";
    options.laps = 1;
    options.opponents = 1;
    options.autopilot = true;
    std::string error;
    const std::optional<nlohmann::json> report = ScriptedRace::Run(engine, options, error);
    ASSERT_TRUE(report) << error;
    ASSERT_TRUE((*report)["completed"].get<bool>());
    EXPECT_EQ(Prefs::GetInt(ProfileKeys::LevelsUnlcoked_Circuit, 1), 1);
    EXPECT_FALSE(Prefs::HasKey(ProfileKeys::BestTimeFloat("Circuit", 1)));

    Scene& scene = engine.runtime().scenes().activeScene();
    const Object* minimap = scene.Find("MinimapCamera");
    const Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();
    ASSERT_TRUE(minimap && manager && manager->pathContainer);
    const Camera* camera = minimap->GetComponent<Camera>();
    ASSERT_TRUE(camera);
    const Vector3 centre = minimap->transform().position();
    float reach = 0;
    for (const Transform* node : manager->pathContainer->transform().children()) {
        const Vector3 p = node->position();
        reach = std::max({reach, std::fabs(p.x - centre.x), std::fabs(p.z - centre.z)});
    }
    EXPECT_LT(reach, camera->orthographicSize);        // the whole route is in view
    EXPECT_GT(reach, 0.8f * camera->orthographicSize);  // and fills it
}

// Career level 1 as the level page starts it, on a fresh profile: the results page pays the prize
// and opens level 2; a locked level or mode is refused with the reason.
TEST(ScriptedRaceTest, ACareerLevelIsStartedFromTheLevelPageAndPaidOnTheResultsPage) {
    Engine engine(std::make_unique<HeadlessBackend>(), KeyValueStore::InMemory());
    GameScenes::Register(engine.runtime().scenes(), engine.runtime().resources());
    ScriptedRace::Options options;
    options.autopilot = true;
    options.mode = "Circuit";
    std::string error;

    options.level = 2;
    EXPECT_FALSE(ScriptedRace::Run(engine, options, error));
    EXPECT_EQ(error, "level 2 of Circuit is locked: levels 1 to 1 are open in this profile");
    options.mode = "LapKnockout";
    options.level = 1;
    EXPECT_FALSE(ScriptedRace::Run(engine, options, error));
    EXPECT_EQ(error, "the LapKnockout mode is locked: it opens once a ladder has 5 levels open");

    options.mode = "Circuit";
    const std::optional<nlohmann::json> report = ScriptedRace::Run(engine, options, error);
    ASSERT_TRUE(report) << error;
    EXPECT_EQ((*report)["scene"], "Track01");
    EXPECT_EQ((*report)["level"], 1);
    EXPECT_EQ((*report)["laps"], 2);  // level 1's laps and racers, not the defaults
    EXPECT_EQ((*report)["racers"].size(), 3u);
    const nlohmann::json& winner = (*report)["racers"][0];
    ASSERT_TRUE(winner["player"].get<bool>()) << "seed 1: the rickshaw wins level 1";
    EXPECT_EQ((*report)["coinsPaid"], 200);
    EXPECT_EQ(Prefs::GetInt(ProfileKeys::LevelsUnlcoked_Circuit, 1), 2);
}

// A mode earned on a ladder opens when the game-mode page looks at the ladders, as a player sees
// it; the command line goes through that page, so it needs no earlier visit to it.
TEST(ScriptedRaceTest, AModeEarnedOnALadderCanBeRacedWithoutTheModePageSeenBefore) {
    Engine engine(std::make_unique<HeadlessBackend>(), KeyValueStore::InMemory());
    GameScenes::Register(engine.runtime().scenes(), engine.runtime().resources());
    Prefs::SetInt(ProfileKeys::LevelsUnlcoked_Circuit, 5);  // earned, but no page has opened the modes yet
    ScriptedRace::Options options;
    options.autopilot = true;
    options.mode = "LapKnockout";
    options.level = 1;
    options.maxSimulatedSeconds = 5;  // started is enough
    std::string error;
    const std::optional<nlohmann::json> report = ScriptedRace::Run(engine, options, error);
    ASSERT_TRUE(report) << error;
    EXPECT_EQ((*report)["raceType"], "LapKnockout");
}

// A quick race is set on the garage's quick-race page: its set-up reaches the race and the report
// says so; what the page's arrows and adjusters cannot reach is refused with the reason.
TEST(ScriptedRaceTest, AQuickRaceIsSetOnTheQuickRacePageAndRefusesWhatItsAdjustersCannotReach) {
    Engine engine(std::make_unique<HeadlessBackend>(), KeyValueStore::InMemory());
    GameScenes::Register(engine.runtime().scenes(), engine.runtime().resources());
    ScriptedRace::Options options;
    options.quick = true;
    options.scene = "Track01";
    options.raceType = "Elimination";
    options.laps = 3;
    options.opponents = 1;
    options.difficulty = "Hard";
    options.maxSimulatedSeconds = 5;  // the set-up is under test, not the race
    std::string error;
    std::optional<nlohmann::json> report = ScriptedRace::Run(engine, options, error);
    ASSERT_TRUE(report) << error;
    EXPECT_EQ((*report)["quick"], true);
    EXPECT_EQ((*report)["raceType"], "Elimination");
    EXPECT_EQ((*report)["laps"], 3);
    EXPECT_EQ((*report)["racers"].size(), 2u);
    EXPECT_EQ(Prefs::GetString(ProfileKeys::AiDifficulty), "Hard");

    struct Case {
        std::string scene;
        int laps, opponents;
        std::string error;
    };
    const Case refused[] = {
        {"Track01", 3, 6, "--opponents 6 is beyond the quick-race page's racers (0 to 5)"},
        {"Track01", 1001, 1, "--laps 1001 is beyond the quick-race page's laps (1 to 1000)"},
        {"Track02", 3, 1, "Track02 (Canal Road) is locked: win a career ladder to it or buy it on the quick-race page"},
        {"MainMenu", 3, 1, "the quick-race page has no track racing 'MainMenu'"},
    };
    for (const Case& c : refused) {
        options.scene = c.scene;
        options.laps = c.laps;
        options.opponents = c.opponents;
        EXPECT_FALSE(ScriptedRace::Run(engine, options, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

// --verify-replay plays the race back through the replay manager after it: every vehicle is
// where it was recorded, the recording stopped at the player's finish although the field drove
// on, and the race's own results are those of the same race without the flag.
TEST(ScriptedRaceReplay, PlaybackPutsEveryVehicleWhereItWasAndLeavesTheResultsAlone) {
    auto run = [](bool verifyReplay) {
        Engine engine(std::make_unique<HeadlessBackend>(), KeyValueStore::InMemory());
        GameScenes::Register(engine.runtime().scenes(), engine.runtime().resources());
        ScriptedRace::Options options;
        options.raceType = "Circuit";
        options.laps = 1;
        options.opponents = 3;
        options.seed = 1;  // the player wins: the others drive on to the line
        options.autopilot = true;
        options.verifyReplay = verifyReplay;
        std::string error;
        std::optional<nlohmann::json> report = ScriptedRace::Run(engine, options, error);
        EXPECT_TRUE(report) << error;
        return report.value_or(nlohmann::json::object());
    };
    const nlohmann::json plain = run(false);
    const nlohmann::json checked = run(true);
    EXPECT_FALSE(plain.contains("replay"));
    EXPECT_FALSE(checked.contains("ghost"));  // no time trial
    EXPECT_EQ(checked["racers"], plain["racers"]);
    EXPECT_EQ(checked["playerRaceSeconds"], plain["playerRaceSeconds"]);
    EXPECT_EQ(checked["simulatedSeconds"], plain["simulatedSeconds"]);

    const nlohmann::json& replay = checked["replay"];
    ASSERT_TRUE(replay.is_object()) << checked.dump(2);
    const double recorded = replay["frames"].get<double>() * 0.02;
    const double playerSeconds = checked["playerRaceSeconds"].get<double>();
    EXPECT_LT(recorded, playerSeconds);
    EXPECT_GT(recorded, playerSeconds - 10);  // from GO, after the countdown
    EXPECT_GT(checked["simulatedSeconds"].get<double>(), playerSeconds + 1);
    EXPECT_LE(replay["maxPositionError"].get<double>(), 0.01);
    EXPECT_LE(replay["maxRotationError"].get<double>(), 0.01);
    EXPECT_LE(replay["bytesPerCarSecond"].get<double>(), 3400);
}
