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
