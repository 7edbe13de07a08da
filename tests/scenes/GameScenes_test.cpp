/*
 * Loads the race scene and the menu scene by name, steps once, and then reads what the load left
 * behind: the race manager's shared instance, the fixture's circuit and the scene's objects.
 */
#include <gtest/gtest.h>

#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "race/Korvani_RaceManager.h"
#include "scenes/GameScenes.h"
#include "tests/scenes/TrackFixture.h"

class GameScenesTest : public TrackFixture {
protected:
    // The scenes have to be registered before LoadSceneNow can find them by name. The base fixture
    // is constructed first, so the runtime is already there.
    GameScenesTest() { GameScenes::Register(runtime.scenes(), runtime.resources()); }
};

TEST_F(GameScenesTest, Track01IsTheBuiltTrackRacedWithTheMenusChoicesAndItsRewards) {
    ASSERT_TRUE(runtime.scenes().LoadSceneNow("Track01"));
    Step();
    Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();
    // A fatal check, because the lines below read through the pointer.
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->loadRacePreferences);
    EXPECT_EQ(manager->_raceState, Korvani_RaceManager::RaceState::StartNitro);
    // The size is settled first, so the three indexed reads stay in range.
    ASSERT_EQ(manager->raceRewards.size(), 3u);
    EXPECT_EQ(manager->raceRewards[0].currency, 1500);
    EXPECT_EQ(manager->raceRewards[1].currency, 1000);
    EXPECT_EQ(manager->raceRewards[2].currency, 500);
    EXPECT_EQ(manager->pathContainer.get(), &Named("Path"));
    EXPECT_GE(circuit().distances.back(), 1500);

    // The track's light and air: a sun, and fog the colour of the horizon.
    EXPECT_NE(scene().FindObjectOfType<Light>(), nullptr);
    const RenderSettings* air = RenderSettings::Find(scene());
    ASSERT_NE(air, nullptr);
    EXPECT_TRUE(air->fog);
    EXPECT_EQ(air->fogColor, air->skyHorizonColor);
}

TEST_F(GameScenesTest, TheMainMenuShowsItsRaceOnTheSameTrack) {
    ASSERT_TRUE(runtime.scenes().LoadSceneNow("MainMenu"));
    Step();
    ASSERT_NE(Korvani_RaceManager::instance.get(), nullptr);
    EXPECT_GE(circuit().distances.back(), 1500);
    EXPECT_EQ(Korvani_RaceManager::instance->totalRacers, 2);
}
