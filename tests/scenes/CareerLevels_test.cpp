/*
 * Checks the career's level table as data, without running a race. The first test ties each level
 * to its track's scene, picture and measured lap length, so a change to a track that is not
 * carried into the table fails here. The second compares neighbouring levels to keep difficulty
 * and price from falling along the way.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "common/SceneNames.h"
#include "content/CareerLevels.h"
#include "content/TrackData.h"
#include "content/TrackPicture.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "scenes/GameScenes.h"
#include "scenes/TrackCentreLine.h"

TEST(CareerLevels, ThirtyLevelsGoRoundTheTenTracksThreeTimes) {
    const std::vector<CareerLevel>& levels = CareerLevels::All();
    ASSERT_EQ(levels.size(), 30u);
    Runtime runtime;
    GameScenes::Register(runtime.scenes(), runtime.resources());
    std::set<std::string> names;
    for (int n = 1; n <= 30; ++n) {
        const CareerLevel& level = levels[static_cast<size_t>(n - 1)];
        // Levels count from 1 and the track number wraps after 10: level 10 gives 9 % 10 + 1 = 10,
        // level 11 gives 10 % 10 + 1 = 1.
        const int track = (n - 1) % 10 + 1;
        EXPECT_EQ(CareerLevels::TrackOf(n), track);
        EXPECT_EQ(level.sceneName, SceneNames::Track(track)) << "level " << n;
        EXPECT_TRUE(runtime.scenes().BuildIndexOf(level.sceneName).has_value()) << level.sceneName;
        EXPECT_EQ(level.image, "TrackPictures/" + level.sceneName);
        EXPECT_TRUE(runtime.resources().Has(level.image)) << level.image;
        EXPECT_EQ(level.raceType, Korvani_RaceManager::RaceType::Circuit);
        names.insert(level.name);

        // The length shown is the lap's own.
        char length[16];
        // Compared as text, so the table must hold the length in kilometres rounded to two
        // decimals, with the unit.
        std::snprintf(length, sizeof length, "%.2f km", TrackCentreLine(TrackData::Track(track).centreLine).length() / 1000);
        EXPECT_EQ(level.trackLength, length) << "level " << n;
    }
    EXPECT_EQ(names.size(), 30u) << "every level has its own name";
    EXPECT_EQ(levels[0].name, "Outskirts");
    EXPECT_EQ(levels[10].name, "Outskirts II");
    EXPECT_EQ(levels[29].name, "Fairground III");
}

TEST(CareerLevels, GrowHarderAndDearerAlongTheCareer) {
    const std::vector<CareerLevel>& levels = CareerLevels::All();
    EXPECT_EQ(levels.front().price, 0) << "the first track is open";
    EXPECT_EQ(levels.front().aiDifficulty, OpponentControl::AiDifficulty::Easy);
    EXPECT_EQ(levels.back().aiDifficulty, OpponentControl::AiDifficulty::Hard);
    // The steps below allow equal neighbours, so a flat career would pass them; these two lines
    // demand a real rise from first to last.
    EXPECT_LT(levels.front().laps, levels.back().laps);
    EXPECT_LT(levels.front().aiCount, levels.back().aiCount);
    // k counts from 0, so k / 10 is the round: levels 1 to 10 need at least 2 laps, 11 to 20 need
    // 3 and 21 to 30 need 4.
    for (size_t k = 0; k < levels.size(); ++k) {
        const CareerLevel& level = levels[k];
        EXPECT_NE(level.aiDifficulty, OpponentControl::AiDifficulty::Custom);
        EXPECT_GE(level.aiCount, 1);
        EXPECT_LE(level.aiCount, 5) << "the menu's opponent limit";
        // A lap knock-out on this level (2, 3 or 4 computer racers) has a lap for every knock-out.
        EXPECT_GE(level.laps, static_cast<int>(k / 10) + 2) << "level " << k + 1;
        if (k == 0) continue;
        const CareerLevel& before = levels[k - 1];
        EXPECT_GE(level.laps, before.laps) << "level " << k + 1;
        EXPECT_GE(level.aiCount, before.aiCount) << "level " << k + 1;
        EXPECT_GE(static_cast<int>(level.aiDifficulty), static_cast<int>(before.aiDifficulty)) << "level " << k + 1;
        // Strictly greater, unlike the others: no two levels may cost the same.
        EXPECT_GT(level.price, before.price) << "level " << k + 1;
    }
}
