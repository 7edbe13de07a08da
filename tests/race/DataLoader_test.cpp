/*
 * Checks how the choices stored in the profile reach the race manager when a race starts with
 * loadRacePreferences set. The tests write keys through Prefs, start the race and then look at the
 * manager and the racers. The keys have to be written before StartWithPreferences, since loading
 * is part of the start.
 */
#include "race/DataLoader.h"

#include "profile/ProfileKeys.h"
#include "tests/race/RaceFixture.h"
#include "tests/support/LogCapture.h"

using RaceType = Korvani_RaceManager::RaceType;
using Difficulty = OpponentControl::AiDifficulty;

class DataLoaderTest : public RaceFixture {
protected:
    // Hard stands for the scene's own setting: finding it after the start means that loading left
    // the field alone.
    void StartWithPreferences() {
        StartRace([](Korvani_RaceManager& m) {
            m.loadRacePreferences = true;
            m.aiDifficulty = Difficulty::Hard;
        });
    }
};

TEST_F(DataLoaderTest, AbsentKeysLeaveTheScenesValues) {
    StartWithPreferences();
    EXPECT_EQ(manager().totalLaps, 3);
    EXPECT_EQ(racers().size(), 4u);
    EXPECT_EQ(manager().aiDifficulty, Difficulty::Hard);
    EXPECT_EQ(manager().playerName, "You");
}

TEST_F(DataLoaderTest, TheMenusChoicesConfigureTheRace) {
    Prefs::SetInt(ProfileKeys::Opponents, 3);
    Prefs::SetInt(ProfileKeys::Laps, 5);
    Prefs::SetString(ProfileKeys::AiDifficulty, "Easy");
    Prefs::SetString(ProfileKeys::RaceType, "Checkpoints");
    Prefs::SetString(ProfileKeys::PlayerName, "Kiran");
    Prefs::SetString(ProfileKeys::PlayerVehicle, "Rickshaw");
    StartWithPreferences();
    EXPECT_EQ(racers().size(), 4u);  // three opponents and the player
    EXPECT_EQ(manager().totalLaps, 5);
    EXPECT_EQ(manager().aiDifficulty, Difficulty::Easy);
    EXPECT_EQ(manager()._raceType, RaceType::Checkpoints);
    // No key holds the timer type; it follows from the race type.
    EXPECT_EQ(manager().timerType, Korvani_RaceManager::TimerType::CountDown);
    EXPECT_EQ(manager().playerName, "Kiran");
    // Opponents carry a difficulty of their own, so setting the manager's field alone would not be
    // enough.
    for (Statistics* ai : opponents()) EXPECT_EQ(ai->GetComponent<OpponentControl>()->difficulty, Difficulty::Easy);
}

TEST_F(DataLoaderTest, UnknownTextsLeaveTheirFieldAndEmptyOnesAreIgnored) {
    Prefs::SetString(ProfileKeys::AiDifficulty, "Custom");
    Prefs::SetString(ProfileKeys::RaceType, "Circuit");
    Prefs::SetString(ProfileKeys::PlayerName, "");
    StartWithPreferences();
    // A text that matches no difficulty is not an error and does not fall back to a default: the
    // field keeps what it had.
    EXPECT_EQ(manager().aiDifficulty, Difficulty::Hard);
    EXPECT_EQ(manager()._raceType, RaceType::Circuit);
    EXPECT_EQ(manager().playerName, "You");
}

TEST_F(DataLoaderTest, AnEmptyRaceTypeIsLogged) {
    Prefs::SetString(ProfileKeys::RaceType, "");
    // The capture has to exist before the start, because the message is logged during it.
    LogCapture log;
    StartWithPreferences();
    EXPECT_TRUE(log.Contains("Race type was not loaded"));
    EXPECT_EQ(manager()._raceType, RaceType::Circuit);
}

TEST_F(DataLoaderTest, TheRaceTypesRulesOverrideTheLoadedCounts) {
    Prefs::SetString(ProfileKeys::RaceType, "Drift");
    Prefs::SetInt(ProfileKeys::Opponents, 5);
    StartWithPreferences();
    EXPECT_EQ(manager()._raceType, RaceType::Drift);
    // Five opponents were asked for, but a drift race has the player alone, so the type's rule
    // wins over the loaded count.
    EXPECT_EQ(racers().size(), 1u);
}

TEST_F(DataLoaderTest, AVehicleThatIsNoResourceLeavesTheRaceWithoutAPlayer) {
    Prefs::SetString(ProfileKeys::PlayerVehicle, "Spaceship");
    LogCapture log;
    StartWithPreferences();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Please add a player vehicle!"));
    // The opponents are missing too, not just the player.
    EXPECT_TRUE(racers().empty());
}
