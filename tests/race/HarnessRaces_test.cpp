#include <algorithm>

#include "menus/Korvani_MenuManager.h"
#include "platform/core/Layers.h"
#include "profile/PlayerData.h"
#include "race/GhostVehicle.h"
#include "race/RankManager.h"
#include "tests/race/RaceHarness.h"
#include "tests/support/LogCapture.h"

using RaceType = Korvani_RaceManager::RaceType;
using RaceState = Korvani_RaceManager::RaceState;

namespace {
bool HasMessage(const RaceHookSpy& spy, const std::string& text) {
    return std::any_of(spy.messages.begin(), spy.messages.end(), [&](const auto& m) { return m.info == text; });
}
}  // namespace

class HarnessRace : public RaceHarness {};

TEST_F(HarnessRace, ACircuitFinishesInTheOrderOfTheSpeeds) {
    StartHarnessRace([](Korvani_RaceManager& m) {
        m.totalRacers = 4;
        m.totalLaps = 3;
    });
    // Fastest first: the player third.
    const auto ai = opponents();
    driver(ai[0]).speed = 60;
    driver(ai[1]).speed = 50;
    driver(player()).speed = 40;
    driver(ai[2]).speed = 30;
    EXPECT_EQ(player()->lap, 1);  // on the grid
    Go();

    int lapWhenFinalLapShown = 0;
    ASSERT_TRUE(RunUntil([&] {
        if (!lapWhenFinalLapShown && HasMessage(spy(), "Final Lap!")) lapWhenFinalLapShown = player()->lap;
        return player()->finishedRace;
    }, 90));
    EXPECT_EQ(lapWhenFinalLapShown, 3);
    EXPECT_EQ(player()->lap, 4);  // the crossing that made it exceed the laps
    EXPECT_TRUE(ai[0]->finishedRace);
    EXPECT_TRUE(ai[1]->finishedRace);
    EXPECT_FALSE(ai[2]->finishedRace);
    EXPECT_EQ(player()->rank, 3);
    EXPECT_TRUE(manager().raceCompleted);
    EXPECT_TRUE(ai[0]->totalTimeCounter < ai[1]->totalTimeCounter);
    Seconds(2.1);
    EXPECT_EQ(manager()._raceState, RaceState::Complete);
}

// A close finish: the player closes on the field at a hair more speed and crosses just behind
// two of them, while the completion each racer froze at on the line says little about who was
// there first.
TEST_F(HarnessRace, FinishedRacersAreRankedAndPaidInTheOrderTheyCrossedTheLine) {
    for (const float playerSpeed : {30.0f, 30.1f, 30.2f, 30.25f, 30.3f}) {
        SCOPED_TRACE("player at " + std::to_string(playerSpeed));
        StartHarnessRace([](Korvani_RaceManager& m) {
            m.totalRacers = 4;
            m.totalLaps = 2;
            m.playerStartRank = 4;
            m.raceRewards = {{1500, "", ""}, {1000, "", ""}, {500, "", ""}, {250, "", ""}};
        });
        for (Statistics* r : racers()) driver(r).speed = 30;
        driver(player()).speed = playerSpeed;
        PlayerData::LoadCurrency();
        const int balance = PlayerData::currency;
        Go();
        std::vector<Statistics*> crossed;
        ASSERT_TRUE(RunUntil([&] {
            for (Statistics* r : racers())
                if (r->finishedRace && std::find(crossed.begin(), crossed.end(), r) == crossed.end()) crossed.push_back(r);
            return player()->finishedRace;
        }, 120));
        ASSERT_EQ(crossed.back(), player());
        const int place = static_cast<int>(crossed.size());
        for (size_t i = 0; i < crossed.size(); ++i) EXPECT_EQ(crossed[i]->rank, static_cast<int>(i) + 1) << "crossed " << i + 1;
        // Those still running follow every finisher.
        for (Statistics* r : racers()) {
            if (!r->finishedRace) {
                EXPECT_GT(r->rank, place);
            }
        }
        EXPECT_EQ(PlayerData::currency - balance, manager().raceRewards[static_cast<size_t>(place - 1)].currency);
        Seconds(1);  // the standings stay as they were at the player's finish
        for (size_t i = 0; i < crossed.size(); ++i) EXPECT_EQ(crossed[i]->rank, static_cast<int>(i) + 1);
    }
}

TEST_F(HarnessRace, CrossingTheLineWithoutEveryNodeCountsNoLap) {
    StartHarnessRace([](Korvani_RaceManager& m) { m.totalRacers = 1; });
    LogCapture log;
    Go();
    driver(player()).speed = 40;
    Seconds(1.5);  // over the line just after the start
    EXPECT_EQ(player()->lap, 1);
    EXPECT_TRUE(log.Contains("Auto didnt passed through all the nodes."));
}

TEST_F(HarnessRace, SpeedTrapsAddTheRacersSpeed) {
    StartHarnessRace([](Korvani_RaceManager& m) {
        m._raceType = RaceType::SpeedTrap;
        m.totalRacers = 2;
        m.totalLaps = 1;
    });
    driver(player()).speed = 25;
    driver(opponents()[0]).speed = 35;
    Go();
    ASSERT_TRUE(RunUntil([&] { return player()->finishedRace; }, 60));
    // Two speed traps a lap, at 25 units/s = 90 km/h.
    EXPECT_FLOAT_EQ(player()->speedRecord, 2 * 90.0f);
    EXPECT_TRUE(HasMessage(spy(), "+ 90 mph"));
    EXPECT_EQ(player()->rank, 2);
}

TEST_F(HarnessRace, ALapKnockoutDropsTheLastRacerWhenTheSecondToLastCompletesALap) {
    StartHarnessRace([](Korvani_RaceManager& m) {
        m._raceType = RaceType::LapKnockout;
        m.totalRacers = 4;
    });
    EXPECT_EQ(manager().totalLaps, 3);
    const auto ai = opponents();
    driver(ai[0]).speed = 60;
    driver(ai[1]).speed = 55;
    driver(ai[2]).speed = 50;
    driver(player()).speed = 35;  // last: knocked out when the third racer completes lap 1
    Go();
    ASSERT_TRUE(RunUntil([&] { return player()->knockedOut; }, 60));
    EXPECT_EQ(ai[2]->lap, 2);
    EXPECT_EQ(spy().failTitle, "KNOCKED OUT");
    EXPECT_EQ(spy().failReason, "You were knocked out of the race.");
    EXPECT_TRUE(HasMessage(spy(), "YOU knocked out."));
    EXPECT_EQ(manager()._raceState, RaceState::KnockedOut);
    // The racers left go on: the next lap knocks out the next last.
    ASSERT_TRUE(RunUntil([&] { return ai[2]->knockedOut; }, 60));
    EXPECT_EQ(ai[1]->lap, 3);
    EXPECT_FALSE(ai[0]->knockedOut);
}

TEST_F(HarnessRace, CheckpointClocksCountDownAndGiveTheComputerMoreTime) {
    StartHarnessRace([](Korvani_RaceManager& m) {
        m._raceType = RaceType::Checkpoints;
        m.totalRacers = 2;
        m.totalLaps = 5;
        m.initialCheckpointTime = 10;
    });
    Statistics* ai = opponents()[0];
    EXPECT_FLOAT_EQ(player()->lapTimeCounter, 10);
    EXPECT_FLOAT_EQ(ai->lapTimeCounter, 20);
    driver(player()).speed = 30;
    driver(ai).speed = 30;
    Go();
    // The first time checkpoint is an eighth of the way round.
    const float before = player()->lapTimeCounter, aiBefore = ai->lapTimeCounter;
    ASSERT_TRUE(RunUntil([&] { return player()->checkpoint == 1 && ai->checkpoint == 1; }, 10));
    EXPECT_GT(player()->lapTimeCounter, before);          // +10 s
    EXPECT_GT(ai->lapTimeCounter - aiBefore, 15.0f);      // +20 s
    EXPECT_TRUE(HasMessage(spy(), "+ 00:10:00"));
    // Stopping lets the clock run out: the player is timed out.
    driver(player()).speed = 0;
    ASSERT_TRUE(RunUntil([&] { return player()->knockedOut; }, 30));
    EXPECT_EQ(spy().failTitle, "TIMED OUT");
    EXPECT_EQ(spy().failReason, "You ran out of time.");
}

TEST_F(HarnessRace, EliminationDropsOneRacerEveryIntervalAndThePlayerWinsAlone) {
    StartHarnessRace([](Korvani_RaceManager& m) {
        m._raceType = RaceType::Elimination;
        m.totalRacers = 4;
        m.totalLaps = 100;
        m.eliminationTime = 4;
    });
    const auto ai = opponents();
    driver(player()).speed = 60;
    driver(ai[0]).speed = 50;
    driver(ai[1]).speed = 40;
    driver(ai[2]).speed = 30;
    Go();
    Seconds(4.1);
    EXPECT_TRUE(ai[2]->knockedOut);
    EXPECT_FALSE(ai[1]->knockedOut);
    Seconds(4);
    EXPECT_TRUE(ai[1]->knockedOut);
    EXPECT_FALSE(player()->finishedRace);
    Seconds(4);
    EXPECT_TRUE(ai[0]->knockedOut);
    EXPECT_TRUE(player()->finishedRace);
    EXPECT_TRUE(manager().raceCompleted);
}

TEST_F(HarnessRace, ATimeTrialFinishesOnTheCrossingAfterTheLastLapWithoutAFinalLapMessage) {
    StartHarnessRace([](Korvani_RaceManager& m) {
        m._raceType = RaceType::TimeTrial;
        m.totalLaps = 2;
        m.enableGhostVehicle = false;
    });
    EXPECT_TRUE(player()->infiniteLaps);
    Seconds(2);
    manager().StartRace();  // a time trial starts itself
    driver(player()).speed = 50;
    ASSERT_TRUE(RunUntil([&] { return player()->finishedRace; }, 60));
    EXPECT_EQ(player()->lap, 3);
    EXPECT_FALSE(HasMessage(spy(), "Final Lap!"));
}

TEST_F(HarnessRace, ATimeLimitedDriftEndsWhenItsClockRunsOut) {
    StartHarnessRace([](Korvani_RaceManager& m) {
        m._raceType = RaceType::Drift;
        m.timeLimit = true;
        m.driftTimeLimit = 5;
    });
    EXPECT_EQ(manager().timerType, Korvani_RaceManager::TimerType::CountDown);
    driver(player()).speed = 20;
    Go();
    Seconds(4.8);
    EXPECT_FALSE(player()->finishedRace);
    Seconds(0.4);
    EXPECT_TRUE(player()->finishedRace);
    EXPECT_TRUE(manager().raceCompleted);
}

TEST_F(HarnessRace, DrivingTheWrongWayWarnsAfterOneSecondOnlyAboveFiveUnitsPerSecond) {
    for (float speed : {4.0f, 6.0f}) {
        StartHarnessRace([](Korvani_RaceManager& m) { m.totalRacers = 1; });
        Go();
        driver(player()).speed = 30;
        Seconds(1);  // onto the gentle bend past the line
        driver(player()).turnedRound = true;
        driver(player()).speed = -speed;
        Seconds(0.9);
        EXPECT_FALSE(player()->goingWrongway) << speed;
        Seconds(0.3);
        EXPECT_EQ(player()->goingWrongway, speed > 5) << speed;
        driver(player()).turnedRound = false;
        Seconds(0.1);
        EXPECT_FALSE(player()->goingWrongway) << speed;
    }
}

TEST_F(HarnessRace, FiveSecondsOnTheRoofRespawnsAtTheNodeBeforeTheLastRegisteredOne) {
    StartHarnessRace([](Korvani_RaceManager& m) { m.totalRacers = 1; });
    Go();
    driver(player()).speed = 30;
    Seconds(4);
    driver(player()).speed = 0;
    driver(player()).flipped = true;
    Seconds(4.9);
    driver(player()).flipped = false;  // rights itself in time: the timer starts again
    Seconds(0.2);
    EXPECT_FLOAT_EQ(player()->reviveTimer, 0);
    driver(player()).flipped = true;
    Object* node = player()->lastPassedNode.get();
    ASSERT_NE(node, nullptr);
    const Vector3 n = node->transform().position();
    ASSERT_TRUE(RunUntil([&] {
        const Vector3 at = player()->transform().position();
        return Vector3::Distance({at.x, 0, at.z}, {n.x, 0, n.z}) < 0.1f && at.y <= n.y + 0.1f;
    }, 5.2));
    for (Transform* t : player()->transform().Descendants()) EXPECT_EQ(t->gameObject().layer(), Layers::IgnoreCollision);
}

TEST_F(HarnessRace, TheBestLapGoesToTheProfileAndTheGhostReplaysIt) {
    Korvani_MenuManager::LvlNo = 3;
    StartHarnessRace([](Korvani_RaceManager& m) {
        m._raceType = RaceType::TimeTrial;
        m.totalLaps = 4;
    });
    GhostVehicle* recorder = player()->GetComponent<GhostVehicle>();
    // The trackers settle on the start, then the drive to the line, where the run starts and the
    // time trial's start sets the ghost recording.
    driver(player()).speed = 0;
    Seconds(2);
    driver(player()).speed = 20;
    ASSERT_TRUE(RunUntil([&] { return manager().raceStarted; }, 5));
    EXPECT_TRUE(recorder->record);
    driver(player()).speed = 40;
    ASSERT_TRUE(RunUntil([&] { return player()->lap == 2; }, 40));
    EXPECT_TRUE(Prefs::HasKey("BestTimeFloatTimeTrial3"));
    EXPECT_EQ(Prefs::GetString("BestTimeTimeTrial3"), player()->bestLapTime);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("BestTimeFloatTimeTrial3"), player()->bestLapCounter);
    EXPECT_TRUE(HasMessage(spy(), "New best time!"));

    // Which lap the ghost of each new lap replays, and that it follows that lap's samples.
    auto ghostLap = [&] {
        Object* ghost = manager().activeGhostCar.get();
        return ghost ? ghost->GetComponent<GhostVehicle>()->lap : 0;
    };
    auto followsItsLap = [&] {
        for (int i = 0; i < 20; ++i) Frame();
        Object* ghost = manager().activeGhostCar.get();
        if (!ghost) return false;
        const GhostVehicle& replay = *ghost->GetComponent<GhostVehicle>();
        const VehicleState sample = replay.vehicleState[static_cast<size_t>(replay.CurrentFrame)];
        return replay.CurrentFrame > 0 && Vector3::Distance(ghost->transform().position(), sample.Position) < 1e-4f;
    };
    ASSERT_TRUE(manager().activeGhostCar);
    EXPECT_EQ(manager().activeGhostCar->name(), "Ghost");
    EXPECT_EQ(ghostLap(), 1);
    EXPECT_EQ(recorder->cachedLap, 1);                 // the first lap, cached
    EXPECT_FALSE(recorder->vehicleStateCache.empty());
    EXPECT_TRUE(followsItsLap());
    const size_t firstLapSamples = recorder->vehicleStateCache.size();

    // A faster second lap becomes the best: the ghost of lap 3 replays lap 2.
    driver(player()).speed = 50;
    ASSERT_TRUE(RunUntil([&] { return player()->lap == 3; }, 40));
    EXPECT_EQ(ghostLap(), 2);
    EXPECT_LT(recorder->vehicleStateCache.size(), firstLapSamples);
    EXPECT_TRUE(followsItsLap());

    // A slower third lap: no new record, and the ghost of lap 4 replays lap 2 again.
    spy().messages.clear();
    driver(player()).speed = 45;
    // The faster ghost reaches the line first and is gone before the player gets there.
    ASSERT_TRUE(RunUntil([&] { return !manager().activeGhostCar; }, 40));
    EXPECT_EQ(player()->lap, 3);
    ASSERT_TRUE(RunUntil([&] { return player()->lap == 4; }, 40));
    EXPECT_FALSE(HasMessage(spy(), "New best time!"));
    EXPECT_EQ(ghostLap(), 2);
    EXPECT_EQ(recorder->cachedLap, 2);
    EXPECT_TRUE(followsItsLap());
    EXPECT_TRUE(recorder->record);  // the player's next lap is being recorded
}

// The race clock of these races counts down, but a lap time is still the time the lap took.
TEST_F(HarnessRace, LapTimesInCountDownRacesAreTheTimeTheLapTook) {
    const int level = Korvani_MenuManager::LvlNo;
    Korvani_MenuManager::LvlNo = 4;
    for (const RaceType type : {RaceType::Elimination, RaceType::Checkpoints}) {
        const std::string name = Korvani_RaceManager::RaceTypeName(type);
        SCOPED_TRACE(name);
        StartHarnessRace([type](Korvani_RaceManager& m) {
            m._raceType = type;
            m.totalRacers = 1;
            m.totalLaps = 5;
            m.eliminationTime = 100;
            m.initialCheckpointTime = 100;
        });
        ASSERT_EQ(manager().timerType, Korvani_RaceManager::TimerType::CountDown);
        driver(player()).speed = 50;
        Go();
        ASSERT_TRUE(RunUntil([&] { return player()->lap == 3; }, 60));
        const float fullLap = routeLength() / 50;
        EXPECT_NEAR(player()->prevLapCounter, fullLap, 0.25f);
        EXPECT_GT(player()->bestLapCounter, 0);
        EXPECT_LE(player()->bestLapCounter, player()->prevLapCounter);
        EXPECT_EQ(player()->bestLapTime, Korvani_RaceManager::FormatTime(player()->bestLapCounter));
        EXPECT_EQ(player()->prevLapTime, Korvani_RaceManager::FormatTime(player()->prevLapCounter));
        EXPECT_FLOAT_EQ(Prefs::GetFloat("BestTimeFloat" + name + "4"), player()->bestLapCounter);
        EXPECT_EQ(Prefs::GetString("BestTime" + name + "4"), player()->bestLapTime);
    }
    Korvani_MenuManager::LvlNo = level;
}

TEST_F(HarnessRace, ACheckpointPassedTwiceInALapCountsOnce) {
    StartHarnessRace([](Korvani_RaceManager& m) {
        m._raceType = RaceType::Checkpoints;
        m.totalRacers = 1;
        m.totalLaps = 3;
        m.initialCheckpointTime = 100;
    });
    Go();
    driver(player()).speed = 30;
    ASSERT_TRUE(RunUntil([&] { return player()->checkpoint == 1; }, 10));
    // Back through it and forward again.
    driver(player()).speed = -30;
    Seconds(0.5);
    driver(player()).speed = 30;
    Seconds(1);
    EXPECT_EQ(player()->checkpoint, 1);
    // After the next lap starts it counts again.
    ASSERT_TRUE(RunUntil([&] { return player()->lap == 2; }, 40));
    ASSERT_TRUE(RunUntil([&] { return player()->checkpoint == 3; }, 10));
}
