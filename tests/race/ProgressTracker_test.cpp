/*
 * Checks how a racer's progress along the route is followed and turned into a completion
 * percentage and a target point ahead. The tests put the racer at a known route distance, let
 * frames pass, and compare the tracker's values with positions on the same circuit. The racers
 * have no vehicle physics, so they move only when a test moves them.
 */
#include "race/ProgressTracker.h"

#include "race/WaypointCircuit.h"
#include "tests/race/RaceFixture.h"

class Progress : public RaceFixture {
protected:
    ProgressTracker& tracker(Statistics* racer) { return *racer->GetComponent<ProgressTracker>(); }
    WaypointCircuit& circuit() { return *manager().pathContainer->GetComponent<WaypointCircuit>(); }
};

TEST_F(Progress, CreatesATargetNamedAfterTheRacerAndHandsItToTheStatistics) {
    StartRace([](Korvani_RaceManager& m) { m.totalRacers = 2; });
    for (Statistics* r : racers()) {
        ProgressTracker& t = tracker(r);
        ASSERT_TRUE(t.target);
        EXPECT_EQ(t.target->name(), r->racerDetails.racerName + " Progress Tracker");
        // Both must hold the same object, not two of the same name, or the statistics would follow
        // a point the tracker does not move.
        EXPECT_EQ(r->target.get(), t.target.get());
    }
}

TEST_F(Progress, ARacerStandingStillKeepsItsProgressOnceThePointHasCaughtUp) {
    StartRace([](Korvani_RaceManager& m) { m.totalRacers = 1; });
    Statistics* you = player();
    you->transform().SetPosition(circuit().GetRoutePosition(30));
    Seconds(3);
    const float settled = tracker(you).progressDistance;
    // The progress point settles near the racer and not exactly on it, hence the wide tolerance.
    // What matters is that the value no longer changes afterwards.
    EXPECT_NEAR(settled, 30, 5.5f);
    Seconds(2);
    EXPECT_FLOAT_EQ(tracker(you).progressDistance, settled);
}

TEST_F(Progress, CompletionReachesOneHundredAfterAllLapsAndFreezesOnceFinished) {
    StartRace([](Korvani_RaceManager& m) {
        m.totalRacers = 1;
        m.totalLaps = 3;
    });
    Statistics* you = player();
    ProgressTracker& t = tracker(you);
    Frame();
    // Sets the distance of three full laps directly instead of driving them. The racer is put 2
    // units further on, so its position agrees with that progress.
    t.progressDistance = 3 * circuit().Length();
    you->transform().SetPosition(circuit().GetRoutePosition(t.progressDistance + 2));
    Frame();
    EXPECT_NEAR(t.raceCompletion, 100, 0.1f);
    // A value with two decimals becomes whole when multiplied by 100, as 99.97 becomes 9997, so
    // rounding must not change it.
    EXPECT_FLOAT_EQ(t.raceCompletion * 100, std::round(t.raceCompletion * 100));  // two decimals
    you->finishedRace = true;
    const float frozen = t.raceCompletion;
    // Moving 40 units on would raise the completion of a racer that was still running.
    you->transform().SetPosition(circuit().GetRoutePosition(t.progressDistance + 40));
    Seconds(1);
    EXPECT_FLOAT_EQ(t.raceCompletion, frozen);
}

TEST_F(Progress, TheTargetRunsAheadOfTheRacerAlongTheRoute) {
    StartRace([](Korvani_RaceManager& m) { m.totalRacers = 1; });
    Statistics* you = player();
    you->transform().SetPosition(circuit().GetRoutePosition(50));
    Seconds(3);
    // Progress 50 at speed 10 would put the target at 50 + 20 + 1 = 71.
    const ProgressTracker& t = tracker(you);
    // 20 units ahead of the progress point, and a tenth of the (smoothed) speed more.
    EXPECT_LT(Vector3::Distance(t.target->transform().position(),
                                circuit().GetRoutePosition(t.progressDistance + 20 + 0.1f * t.speed)),
              0.05f);
}
