/*
 * Checks how a time trial begins: either the computer drives the player's car to the line and
 * hands it over there, or the player drives from the start. StartTimeTrial sets up a two-lap race,
 * and the tests then run until raceStarted turns true, with a limit so that a car which never
 * arrives fails the test instead of hanging it. On-screen texts are read from what the spy
 * recorded.
 */
#include "platform/core/Time.h"
#include "race/GhostVehicle.h"
#include "race/TimeTrialConfig.h"
#include "tests/race/RaceHarness.h"

using RaceType = Korvani_RaceManager::RaceType;
using RaceState = Korvani_RaceManager::RaceState;

class TimeTrial : public RaceHarness {
protected:
    void StartTimeTrial(bool autoDrive) {
        StartHarnessRace([autoDrive](Korvani_RaceManager& m) {
            m._raceType = RaceType::TimeTrial;
            m.totalLaps = 2;
            m.timeTrialAutoDrive = autoDrive;
        });
    }
    bool Has(const std::string& message) {
        for (const RaceHookSpy::Message& m : spy().messages)
            if (m.info == message) return true;
        return false;
    }
};

TEST_F(TimeTrial, TheComputerDrivesToTheLineWhereGoStartsTheClockTheGhostAndThePlayersControl) {
    StartTimeTrial(true);
    Statistics* you = player();
    ASSERT_TRUE(you->GetComponent<TimeTrialConfig>());
    EXPECT_EQ(manager()._raceState, RaceState::Racing);  // no countdown, no help page
    ASSERT_FALSE(spy().messages.empty());
    EXPECT_EQ(spy().messages[0].info, "Auto Drive...");
    EXPECT_EQ(spy().messages[0].time, 5);
    EXPECT_EQ(spy().messages[0].color, Color::white());
    EXPECT_FALSE(you->GetComponent<PlayerControl>()->enabled());
    EXPECT_TRUE(you->GetComponent<OpponentControl>()->enabled());

    // Rolling to the line from the start point behind it: no clock yet.
    ASSERT_TRUE(RunUntil([&] { return manager().raceStarted; }, 10));
    // The path's first node stands for the line. Height is dropped so that only the distance over
    // the ground counts.
    Vector3 toLine = manager().pathContainer->transform().GetChild(0)->position() - you->transform().position();
    toLine.y = 0;
    EXPECT_LT(toLine.magnitude(), 4);
    EXPECT_LE(you->totalTimeCounter, 1 / 60.0f + 1e-4f) << "the clock starts in the frame of the crossing";
    EXPECT_EQ(spy().countdownTexts, std::vector<std::string>{"GO!"});
    EXPECT_TRUE(you->GetComponent<PlayerControl>()->enabled());
    EXPECT_FALSE(you->GetComponent<OpponentControl>()->enabled());
    EXPECT_TRUE(you->GetComponent<GhostVehicle>()->record);
    EXPECT_EQ(you->lap, 1) << "the first crossing starts the run; it completes no lap";

    // Just over a second after GO the text has been blanked and the TimeTrialConfig is gone from
    // the car, so it can't be looked up from here on.
    Seconds(1.05);
    EXPECT_EQ(spy().countdownTexts, (std::vector<std::string>{"GO!", ""}));
    EXPECT_EQ(you->GetComponent<TimeTrialConfig>(), nullptr);

    // The clock runs from the line: two laps later the run is over.
    const float started = Time::time();
    ASSERT_TRUE(RunUntil([&] { return you->finishedRace; }, 120));
    // The lap number starts at 1 and rises with each completed lap: 1 + 2 = 3.
    EXPECT_EQ(you->lap, 3);
    // The clock had already run for about 1.05 s when started was read, so that time is added
    // back.
    EXPECT_NEAR(you->totalTimeCounter, Time::time() - started + 1.05f, 0.1f);
}

TEST_F(TimeTrial, WithoutAutoDriveThePlayerHasTheWheelFromTheStart) {
    StartTimeTrial(false);
    Statistics* you = player();
    EXPECT_FALSE(Has("Auto Drive..."));
    EXPECT_TRUE(you->GetComponent<PlayerControl>()->enabled());
    // Here the component was not added at all, whereas with auto drive it exists and is switched
    // off at the line.
    EXPECT_EQ(you->GetComponent<OpponentControl>(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return manager().raceStarted; }, 10));
    EXPECT_TRUE(you->GetComponent<PlayerControl>()->enabled());
}
