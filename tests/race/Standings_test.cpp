/*
 * Checks how racers are put in order and given rank numbers: by completion in ordinary races, by
 * points in a drift run and by speed records in a speed trap race. The race tests start a race,
 * write the values the ranking reads, and let time pass before they look. Where completions are
 * set by hand, HoldTrackers runs first so that they survive the following frames. The sorted list
 * and the rank numbers are checked separately, because the list follows a change well before the
 * numbers do. The last two tests stand apart: one compares Ranker values directly, the other moves
 * a RacerPointer.
 */
#include "race/DriftPointController.h"
#include "race/ProgressTracker.h"
#include "race/RacerPointer.h"
#include "race/RankManager.h"
#include "tests/race/RaceFixture.h"

using RaceType = Korvani_RaceManager::RaceType;

class Standings : public RaceFixture {
protected:
    RankManager& ranks() { return *RankManager::instance; }
    static void SetCompletion(Statistics* racer, float percent) {
        racer->GetComponent<ProgressTracker>()->raceCompletion = percent;
    }
    // Freezes the trackers' own updates so a test sets the completions by hand.
    void HoldTrackers() {
        // Call this after StartRace, since it walks the racers that exist at that moment.
        for (Statistics* r : racers()) r->GetComponent<ProgressTracker>()->SetEnabled(false);
    }
};

TEST_F(Standings, RanksAreFirstWrittenATenthOfASecondAfterTheStartThenEveryHalfSecond) {
    StartRace([](Korvani_RaceManager& m) { m.totalRacers = 3; });
    HoldTrackers();
    for (Statistics* r : racers()) EXPECT_EQ(r->rank, 0);
    Seconds(0.12);
    for (Statistics* r : racers()) EXPECT_GT(r->rank, 0);

    const auto all = racers();
    SetCompletion(all[2], 10);
    // 0.12 s have passed, so 0.2 more makes 0.32, short of the second write near 0.6; the later
    // 0.5 reaches 0.82, past it.
    Seconds(0.2);
    EXPECT_NE(all[2]->rank, 1);  // the order is sorted at once, the ranks follow within 0.5 s
    EXPECT_EQ(ranks().racerRanks[0].racer.get(), &all[2]->gameObject());
    Seconds(0.5);
    EXPECT_EQ(all[2]->rank, 1);
}

TEST_F(Standings, OnEqualCompletionTheRacerAlreadyAheadStaysAhead) {
    StartRace([](Korvani_RaceManager& m) { m.totalRacers = 2; });
    HoldTrackers();
    const auto all = racers();
    SetCompletion(all[0], 5);
    SetCompletion(all[1], 6);
    Seconds(0.7);
    ASSERT_EQ(all[1]->rank, 1);
    // Both now stand at 6. Each frame is checked, because a sort that swaps equals could do so in
    // one frame and swap back in the next.
    SetCompletion(all[0], 6);
    for (int i = 0; i < 60; ++i) {
        Frame();
        ASSERT_EQ(ranks().racerRanks[0].racer.get(), &all[1]->gameObject()) << "frame " << i;
    }
    EXPECT_EQ(all[1]->rank, 1);
    EXPECT_EQ(all[0]->rank, 2);
}

TEST_F(Standings, ADriftRunRanksByItsMedal) {
    // The limits belong to the better rank: 10000 still gives 1 and 1000 still gives 3, while 999
    // drops to 4.
    const struct {
        float points;
        int rank;
    } cases[] = {{12000, 1}, {10000, 1}, {7500, 2}, {1000, 3}, {999, 4}, {0, 4}};
    StartRace([](Korvani_RaceManager& m) { m._raceType = RaceType::Drift; });
    Statistics* you = player();
    for (const auto& c : cases) {
        you->GetComponent<DriftPointController>()->totalDriftPoints = c.points;
        Seconds(0.5);
        EXPECT_EQ(you->rank, c.rank) << c.points << " points";
    }
}

TEST_F(Standings, SpeedTrapRacesRankBySummedTrapSpeeds) {
    StartRace([](Korvani_RaceManager& m) {
        m._raceType = RaceType::SpeedTrap;
        m.totalRacers = 3;
    });
    HoldTrackers();
    const auto all = racers();
    // Racer 0 has the lowest speed but gets the highest completion below, so ranking by completion
    // would put it first instead of last.
    all[0]->speedRecord = 80;
    all[1]->speedRecord = 150;
    all[2]->speedRecord = 120;
    SetCompletion(all[0], 90);  // completion does not count here
    Seconds(0.6);
    EXPECT_EQ(all[1]->rank, 1);
    EXPECT_EQ(all[2]->rank, 2);
    EXPECT_EQ(all[0]->rank, 3);
}

TEST_F(Standings, AKnockedOutRacerLeavesTheCountAndIsListedBehindTheActiveOnes) {
    StartRace([](Korvani_RaceManager& m) { m.totalRacers = 4; });
    HoldTrackers();
    const auto all = racers();
    // Completions become 10, 20, 30 and 40, so all[3] leads and all[2] is second.
    for (size_t i = 0; i < all.size(); ++i) SetCompletion(all[i], 10.0f * static_cast<float>(i + 1));
    Seconds(0.6);
    // Knock out a racer that is not last: the one in second place.
    manager().KnockoutRacer(all[2], false);
    // Read before another frame runs, so the knock-out itself must have lowered the count.
    EXPECT_EQ(ranks().totalRacers, 4);
    EXPECT_EQ(ranks().currentRacers, 3);
    Seconds(0.6);
    EXPECT_EQ(ranks().racerRanks[3].racer.get(), &all[2]->gameObject());
    for (int i = 0; i < 3; ++i) EXPECT_NE(ranks().racerRanks[static_cast<size_t>(i)].racer.get(), &all[2]->gameObject());
    EXPECT_EQ(all[3]->rank, 1);
    EXPECT_EQ(all[1]->rank, 2);
    EXPECT_EQ(all[0]->rank, 3);
    // all[1] has moved up to 2 as well, so a knocked-out and an active racer can share a rank
    // number; their places in racerRanks still differ.
    EXPECT_EQ(all[2]->rank, 2);  // keeps the rank it had when it dropped out
    // A second knock-out goes in front of the first: it lasted longer.
    manager().KnockoutRacer(all[0], false);
    Frame();
    EXPECT_EQ(ranks().racerRanks[2].racer.get(), &all[0]->gameObject());
    EXPECT_EQ(ranks().racerRanks[3].racer.get(), &all[2]->gameObject());
}

TEST_F(Standings, NaNSortsBelowEveryNumber) {
    // Compare gives 1 when its first value is higher, -1 when lower. Plain float comparisons with
    // NaN are all false, which would leave a sort without a consistent order.
    const Ranker nan{{}, std::nanf(""), 0}, low{{}, -5, 0}, high{{}, 5, 0};
    EXPECT_EQ(Ranker::Compare(nan, low, false), -1);
    EXPECT_EQ(Ranker::Compare(high, nan, false), 1);
    EXPECT_EQ(Ranker::Compare(nan, nan, false), 0);
    EXPECT_EQ(Ranker::Compare(low, high, false), -1);
}

TEST_F(Standings, ThePointerStaysAtItsStartHeightAndTurnsOnlyAboutTheVertical) {
    StartRace();
    Statistics* you = player();
    Object* marker = runtime.scenes().activeScene().CreateObject("Pointer");
    auto* pointer = marker->AddComponent<RacerPointer>();
    pointer->target = &you->gameObject();
    you->transform().SetPosition({3, 2, 4});
    // The pointer meets the target at height 2 here. The expected 27 is 25 above that, and the
    // later climb to 40 must not change it.
    Frame();
    you->transform().SetPosition({10, 40, -6});  // up a hill
    you->transform().SetRotation(Quaternion::Euler(20, 90, 10));
    Frame();
    EXPECT_NEAR(marker->transform().position().x, 10, 1e-4f);
    EXPECT_NEAR(marker->transform().position().y, 27, 1e-4f);
    EXPECT_NEAR(marker->transform().position().z, -6, 1e-4f);
    // The car's yaw of 90 turns forward to +x. Had its pitch of 20 been copied too, forward.y
    // would be about -0.34.
    const Vector3 forward = marker->transform().forward();
    EXPECT_NEAR(forward.y, 0, 1e-4f);
    EXPECT_GT(forward.x, 0.9f);
}
