/*
 * Checks what stands on the grid after a race scene's first frame: how many racers, in which
 * slots, with which names, and how the manager corrects scene values that do not fit. Most tests
 * set the values through the fixture's configure hook, let the scene start and then compare the
 * manager's fields with the racers really spawned. Tests that need many scenes or other resources
 * build a separate runtime, which has to be given its own names and templates before its scene
 * loads. Expected log lines are captured from before the scene starts, because they are written
 * while it does.
 */
#include <set>

#include "race/DataLoader.h"
#include "race/GhostVehicle.h"
#include "race/ReplayManager.h"
#include "race/TimeTrialConfig.h"
#include "tests/race/RaceFixture.h"
#include "tests/support/LogCapture.h"

using RaceType = Korvani_RaceManager::RaceType;
using SpawnPosition = Korvani_RaceManager::PlayerSpawnPosition;

class RaceManagerSpawn : public RaceFixture {};

// The racers are cut to the slots first, and the player's slot is then held between 1 and that
// reduced count. With 8 racers, 5 slots and start rank 7, that gives 5 racers and slot 5.
TEST_F(RaceManagerSpawn, ClampsRacersLapsAndThePlayersSlotToTheGrid) {
    struct Case {
        int racers, slots, startRank, laps;
        int expectRacers, expectSlot, expectLaps;
    };
    const Case cases[] = {
        {8, 5, 7, 3, 5, 5, 3},      // more racers than slots: cut to the slots, the player to the last slot
        {4, 6, 2, 0, 4, 2, 1},      // no laps becomes one lap
        {4, 6, 9, -3, 4, 4, 1},     // negative laps too; the slot is cut to the racers
        {3, 6, 0, 5000, 3, 1, 1000},  // at most 1000 laps; a slot below 1 is raised to 1
        {0, 6, 1, 1000, 1, 1, 1000},  // at least one racer while there are slots
    };
    for (const Case& c : cases) {
        RaceFixture::TearDown();
        Runtime fresh;  // each case in a scene of its own
        RacerNamesContent::Register(fresh.resources());
        RacerTemplates::Register(fresh.resources());
        fresh.scenes().Register("T", [&](Scene& scene) {
            TestOval::Layout layout;
            layout.gridSlots = c.slots;
            Korvani_RaceManager* m = TestOval::Build(scene, layout).manager;
            m->_playerSpawnPosition = SpawnPosition::Selected;
            m->totalRacers = c.racers;
            m->playerStartRank = c.startRank;
            m->totalLaps = c.laps;
        });
        ASSERT_TRUE(fresh.scenes().LoadSceneNow("T"));
        // The grid is spawned in the scene's first frame, so nothing can be checked before this
        // tick.
        fresh.Tick(kFrame);
        Korvani_RaceManager& m = *Korvani_RaceManager::instance;
        const auto all = fresh.scenes().activeScene().FindObjectsOfType<Statistics>();
        EXPECT_EQ(m.totalRacers, c.expectRacers) << c.racers << " racers on " << c.slots << " slots";
        EXPECT_EQ(static_cast<int>(all.size()), c.expectRacers);
        EXPECT_EQ(m.playerStartRank, c.expectSlot);
        EXPECT_EQ(m.totalLaps, c.expectLaps);
        const Statistics* you = nullptr;
        for (const Statistics* r : all)
            if (r->CompareTag("Player")) you = r;
        ASSERT_NE(you, nullptr);
        // Slots count from 1 and spawnpoints from 0, so slot 5 is spawnpoints[4]. Comparing
        // positions shows that the player really stands there, not just that the number was
        // corrected.
        EXPECT_LT(Vector3::Distance(you->transform().position(),
                                    m.spawnpoints[static_cast<size_t>(c.expectSlot - 1)]->transform().position()),
                  0.01f);
    }
}

// With 4 racers the draw runs over slots 1 to 3.
TEST_F(RaceManagerSpawn, ARandomizedPlayerNeverStartsFromTheLastSlot) {
    std::set<int> slotsSeen;
    for (uint64_t seed = 0; seed < 40; ++seed) {
        Runtime fresh;
        RacerNamesContent::Register(fresh.resources());
        RacerTemplates::Register(fresh.resources());
        fresh.scenes().Register("T", [](Scene& scene) {
            Korvani_RaceManager* m = TestOval::Build(scene, {}).manager;
            m->totalRacers = 4;
        });
        // Seeded right before the load, so the slot drawn in the first frame depends on this
        // loop's seed and the test gives the same result on each run.
        Random::InitState(seed);
        ASSERT_TRUE(fresh.scenes().LoadSceneNow("T"));
        fresh.Tick(kFrame);
        slotsSeen.insert(Korvani_RaceManager::instance->playerStartRank);
    }
    // Comparing the whole set proves two things: slot 4 was not drawn, and 1, 2 and 3 each came up
    // at least once in the 40 seeds.
    EXPECT_EQ(slotsSeen, (std::set<int>{1, 2, 3}));
}

// Leaving out the last slot would leave a lone racer no slot to draw, so this case has to fall
// back to slot 1.
TEST_F(RaceManagerSpawn, ASingleRandomizedRacerStartsFromSlotOne) {
    StartRace([](Korvani_RaceManager& m) {
        m._playerSpawnPosition = SpawnPosition::Randomized;
        m.totalRacers = 1;
    });
    EXPECT_EQ(manager().playerStartRank, 1);
    ASSERT_EQ(racers().size(), 1u);
    EXPECT_EQ(SlotOf(*player()), 1);
}

TEST_F(RaceManagerSpawn, ALapKnockoutOfOneRacerRunsWithTwoRacersAndOneLap) {
    StartRace([](Korvani_RaceManager& m) {
        m._raceType = RaceType::LapKnockout;
        m.totalRacers = 1;
        m.totalLaps = 7;
    });
    EXPECT_EQ(racers().size(), 2u);
    // One racer goes out per lap, so the laps are the racers less one: 2 - 1 = 1. The 7 set in the
    // scene is overruled.
    EXPECT_EQ(manager().totalLaps, 1);
}

TEST_F(RaceManagerSpawn, ALapKnockoutKeepsItsLapCountWhenTheGridCutsTheRacers) {
    TestOval::Layout small;
    small.gridSlots = 3;
    StartRace([](Korvani_RaceManager& m) {
        m._raceType = RaceType::LapKnockout;
        m.totalRacers = 6;
    }, small);
    EXPECT_EQ(racers().size(), 3u);
    // The laps come from the 6 racers asked for, 6 - 1 = 5, and are not worked out again for the 3
    // that fit on the grid.
    EXPECT_EQ(manager().totalLaps, 5);
}

TEST_F(RaceManagerSpawn, ATimeTrialHasOneRacerAtItsStartPointNoReplayAndNoCountdown) {
    StartRace([](Korvani_RaceManager& m) {
        m._raceType = RaceType::TimeTrial;
        // Values the time trial must overrule: 5 racers become one, and Help gives way to Racing.
        // The start point is moved to a known place so the spawn position can be told from a grid
        // slot.
        m.totalRacers = 5;
        m._raceState = Korvani_RaceManager::RaceState::Help;
        m.timeTrialStartPoint->transform().SetPosition({11, 0, 22});
    });
    ASSERT_EQ(racers().size(), 1u);
    Statistics* you = player();
    ASSERT_NE(you, nullptr);
    EXPECT_LT(Vector3::Distance(you->transform().position(), {11, 0, 22}), 0.01f);
    EXPECT_NE(you->GetComponent<TimeTrialConfig>(), nullptr);
    EXPECT_NE(you->GetComponent<GhostVehicle>(), nullptr);
    EXPECT_FALSE(manager().enableReplay);

    // The time trial puts the race in Racing itself; the countdown adds nothing, and the race
    // starts only when the vehicle (a stand-in that stays put) reaches the line.
    EXPECT_EQ(manager()._raceState, Korvani_RaceManager::RaceState::Racing);
    manager().Countdown(0);
    // Longer than the 8 s an ordinary countdown takes, so a countdown that had begun would show up
    // here.
    Seconds(10);
    EXPECT_TRUE(spy().countdownTexts.empty());
    EXPECT_FALSE(manager().raceStarted);
    EXPECT_NE(manager().GetComponent<ReplayManager>()->replayState, ReplayManager::ReplayState::Recording);
}

TEST_F(RaceManagerSpawn, TheShowcaseRaceOfTheMainMenuHasOneComputerRacerOnFiveHundredLaps) {
    StartRace([](Korvani_RaceManager& m) {
        m._playerSpawnPosition = SpawnPosition::Randomized;
        m.totalRacers = 6;
        m.totalLaps = 3;
    }, {}, "MainMenu");
    // The scene's name brings this about: the 6 racers and 3 laps set above give way to 2 and 500.
    EXPECT_EQ(manager().totalLaps, 500);
    // The count still includes the player's place, but no player is spawned, so a single racer is
    // found in the scene.
    EXPECT_EQ(manager().totalRacers, 2);
    ASSERT_EQ(racers().size(), 1u);
    EXPECT_EQ(player(), nullptr);
}

TEST_F(RaceManagerSpawn, ComputerRacersGetDistinctNamesAndThePlayerIsLabelledYou) {
    StartRace([](Korvani_RaceManager& m) { m.totalRacers = 6; });
    EXPECT_EQ(player()->racerDetails.racerName, "YOU");
    std::set<std::string> names;
    for (Statistics* ai : opponents()) {
        names.insert(ai->racerDetails.racerName);
        EXPECT_EQ(ai->gameObject().name().find("(Clone)"), std::string::npos);
    }
    // Six racers less the player are five opponents, so five different names mean that none
    // repeats.
    EXPECT_EQ(names.size(), 5u);
    // A name is taken off the list when it is given out: 24 names less 5 leaves 19.
    EXPECT_EQ(manager().opponentNamesList.size(), 24u - 5u);
}

TEST_F(RaceManagerSpawn, RacersBeyondTheNamesListKeepTheirOwnNamesAndNoNameRepeats) {
    // Replaces the names the fixture registered, and must come before the race starts, when they
    // are read. Two names for four opponents leave two without one.
    runtime.resources().RegisterText("RacerNames", "Asha\r\nBina\n");
    LogCapture log;
    StartRace([](Korvani_RaceManager& m) { m.totalRacers = 5; });
    std::multiset<std::string> names;
    for (Statistics* ai : opponents()) names.insert(ai->racerDetails.racerName);
    EXPECT_EQ(names.count("Asha"), 1u);
    EXPECT_EQ(names.count("Bina"), 1u);
    EXPECT_EQ(names.count("Racer"), 2u);  // the templates' own name
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "The racer names ran out; the remaining racers keep their vehicles' own names"));
}

TEST_F(RaceManagerSpawn, ReadsNamesLineByLineWhateverTheLineEndings) {
    // Covers the three line endings: \r\n counts as one break, and a lone \r or \n as one each.
    // The doubled \n therefore gives an empty name, which is kept.
    runtime.resources().RegisterText("RacerNames", "A\r\nB\rC\n\nD");
    StartRace([](Korvani_RaceManager& m) {
        m.totalRacers = 1;
        m.assignAiRacerNames = false;
    });
    // Emptied first so that the comparison sees just what this call reads.
    manager().opponentNamesList.clear();
    manager().LoadRacerNames();
    EXPECT_EQ(manager().opponentNamesList, (std::vector<std::string>{"A", "B", "C", "", "D"}));
}

TEST_F(RaceManagerSpawn, LogsTheFailuresOfAnIncompleteScene) {
    {
        LogCapture log;
        // Without a player vehicle the whole grid stays empty, opponents included, and the
        // standings are not refreshed.
        StartRace([](Korvani_RaceManager& m) { m.playerCar = nullptr; });
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Please add a player vehicle!"));
        EXPECT_TRUE(racers().empty());
        EXPECT_EQ(spy().standingsRefreshes, 0);
    }
    {
        LogCapture log;
        StartRace([](Korvani_RaceManager& m) {
            m.loadRacePreferences = true;
            Object::Destroy(m.GetComponent<DataLoader>());
        }, {}, "NoLoader");
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Add a DataLoader component to your scene to load race preferences!"));
    }
    {
        runtime.resources().RegisterText("Other", "");
        // The fixture's constructor has already registered the names in its own runtime, so a list
        // that cannot be found needs a new one.
        Runtime fresh;
        RacerTemplates::Register(fresh.resources());  // no "RacerNames"
        fresh.scenes().Register("T", [](Scene& scene) { TestOval::Build(scene, {}); });
        LogCapture log;
        ASSERT_TRUE(fresh.scenes().LoadSceneNow("T"));
        fresh.Tick(kFrame);
        EXPECT_TRUE(log.Contains(
            "Names not found! Please add a .txt file named 'RacerNames' with a list of names to /Resources folder."));
    }
}
