/*
 * Checks how sliding turns into drift points. Raw points grow while the drifting flag is set, are
 * multiplied and banked after three seconds without sliding, and are lost on a hard impact. The
 * tests steer this with DriveAt, Slide and Crash, let time pass, and read the scorer and the
 * status messages collected by the spy. StartDriftRace comes first, because it fetches the scorer
 * that drift() returns.
 */
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "race/DriftPointController.h"
#include "tests/race/RaceHarness.h"

using RaceType = Korvani_RaceManager::RaceType;

// A drift race of one kinematic racer. The test stands in for the vehicle model, which sets the
// scorer's slide flags every frame.
class DriftScoring : public RaceHarness {
protected:
    static constexpr float kMph = 1 / 2.237f;  // m/s per mph

    void StartDriftRace(int laps = 3) {
        StartHarnessRace([laps](Korvani_RaceManager& m) {
            m._raceType = RaceType::Drift;
            m.totalLaps = laps;
        });
        Go();
        drift_ = player()->GetComponent<DriftPointController>();
        // ASSERT macros return from the enclosing function without a value, so helpers that use
        // them must return void.
        ASSERT_TRUE(drift_);
        DriveAt(30);
    }
    void DriveAt(float mph) {
        // 30 mph become 30 / 2.237, or about 13.4 m/s.
        driver(player()).speed = mph * kMph;
        Seconds(0.5);  // up to speed
        ASSERT_NEAR(player()->GetComponent<Rigidbody>()->velocity().magnitude(), mph * kMph, 0.5f);
    }
    // The flag is cleared at the end, so the wait for banking starts when this returns.
    void Slide(double seconds) {
        drift().drifting = true;
        Seconds(seconds);
        drift().drifting = false;
    }
    // Relative velocity is the one part of the collision that is filled in; a speed of 6 ends a
    // drift, 4 does not.
    void Crash(float speed) {
        Collision hit;
        hit.relativeVelocity = {speed, 0, 0};
        drift().OnCollisionEnter(hit);
    }
    DriftPointController& drift() { return *drift_; }

private:
    Ref<DriftPointController> drift_;
};

TEST_F(DriftScoring, ADriftScoresFiveHundredAPointsSecondTimesItsMultiplierAndIsBankedThreeSecondsAfterIt) {
    // At 500 points a second, 12 s give 6,000. The final multiplier applies to the whole drift,
    // 6,000 x 3 = 18,000; applied step by step it would give 2,500 + 5,000 + 3,000 = 10,500.
    const struct {
        double seconds;
        int multiplier;
        float raw;
        float total;
        const char* message;
    } cases[] = {
        {4, 1, 2000, 2000, "+ 2,000"},
        {12, 3, 6000, 18000, "+ 18,000"},  // steps after 5 s and 10 s
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        StartDriftRace();
        Slide(c.seconds);
        EXPECT_EQ(drift().driftMultiplier, c.multiplier);
        EXPECT_NEAR(drift().currentDriftPoints, c.raw, 1);
        // 2.9 s and then 0.2 s put one check on each side of the three second limit.
        Seconds(2.9);
        EXPECT_EQ(drift().totalDriftPoints, 0) << "banked before 3 s without sliding";
        Seconds(0.2);
        // The raw points may be off by 1, an error that the multiplier scales up.
        EXPECT_NEAR(drift().totalDriftPoints, c.total, c.multiplier);
        EXPECT_EQ(drift().currentDriftPoints, 0);
        EXPECT_EQ(drift().driftMultiplier, 1);
        // The length counts sliding time, without the wait before banking.
        EXPECT_NEAR(drift().longestDrift, c.seconds, 0.05);
        EXPECT_NEAR(drift().bestDrift, c.total, c.multiplier);
        ASSERT_EQ(spy().driftStatuses.size(), 1u);
        EXPECT_EQ(spy().driftStatuses[0].info, c.message);
        EXPECT_EQ(spy().driftStatuses[0].color, Color::green());
    }
}

TEST_F(DriftScoring, SlidingAgainBeforeTheDriftIsBankedContinuesTheSameDrift) {
    StartDriftRace();
    Slide(3);
    Seconds(2);
    Slide(3);
    EXPECT_EQ(drift().driftMultiplier, 2);  // 6 s of drifting
    Seconds(3.2);
    // The pause of 2 s earns nothing: 6 s x 500 x 2 = 6,000.
    EXPECT_NEAR(drift().totalDriftPoints, 6000, 2);
    EXPECT_EQ(spy().driftStatuses.size(), 1u);
}

TEST_F(DriftScoring, AHardImpactLosesTheDriftAndTheNextSecondOfImpactsIsIgnored) {
    StartDriftRace();
    drift().drifting = true;
    Seconds(1);
    Crash(6);
    ASSERT_EQ(spy().driftStatuses.size(), 1u);
    EXPECT_EQ(spy().driftStatuses[0].info, "Drift Failed!");
    EXPECT_EQ(spy().driftStatuses[0].color, Color::red());
    EXPECT_EQ(drift().currentDriftPoints, 0);

    // Still sliding: a new drift, which an impact half a second later does not end.
    Seconds(0.5);
    Crash(6);
    EXPECT_GT(drift().currentDriftPoints, 0);
    EXPECT_EQ(spy().driftStatuses.size(), 1u);
    // A soft knock after the quiet second does not end it either.
    Seconds(1);
    Crash(4);
    EXPECT_GT(drift().currentDriftPoints, 0);
    drift().drifting = false;
    Seconds(3.2);
    // The slide went on for 0.5 + 1 = 1.5 s after the first crash, which gives 750 points; the 500
    // from before it are lost.
    EXPECT_NEAR(drift().totalDriftPoints, 750, 2);
    // One message for the failed drift and one for the banked drift.
    EXPECT_EQ(spy().driftStatuses.size(), 2u);
}

TEST_F(DriftScoring, ASlideTooSlowScoresNothingAndOneOffTheTrackNeitherScoresNorBanks) {
    StartDriftRace();
    DriveAt(9);
    Slide(4);
    // Longer than the banking wait, so points still pending would have shown up in the total.
    Seconds(4);
    EXPECT_EQ(drift().totalDriftPoints, 0);
    EXPECT_TRUE(spy().driftStatuses.empty());

    DriveAt(30);
    Slide(2);
    drift().onPenaltySurface = true;
    Slide(5);
    EXPECT_NEAR(drift().currentDriftPoints, 1000, 1) << "no points off the track";
    EXPECT_EQ(drift().totalDriftPoints, 0) << "and the banking counter stood still";
    drift().onPenaltySurface = false;
    Seconds(3.2);
    // The time off the track does not raise the multiplier either: 2 + 5 = 7 s would have passed
    // the step at 5 s and banked 2,000.
    EXPECT_NEAR(drift().totalDriftPoints, 1000, 1);
}

TEST_F(DriftScoring, FinishingInTheMiddleOfADriftBanksItAtOnceAndTheMedalFollowsThePoints) {
    StartDriftRace(1);
    drift().drifting = true;
    float raw = 0;
    int multiplier = 1;
    for (int frames = 0; !player()->finishedRace; ++frames) {
        ASSERT_LT(frames, 120 * 60) << "the lap does not end";
        ASSERT_EQ(drift().totalDriftPoints, 0);
        // Read before the frame runs, because the finishing frame clears both values.
        raw = drift().currentDriftPoints;
        multiplier = drift().driftMultiplier;
        Frame();
    }
    // Banked in the frame of the finish, its last frame's points included.
    ASSERT_GT(raw, 0);
    EXPECT_EQ(drift().currentDriftPoints, 0);
    // raw lacks the points of the last frame. The 10 points allowed for it cover a frame of up to
    // 0.02 s at 500 points a second.
    EXPECT_NEAR(drift().totalDriftPoints, static_cast<float>(multiplier) * raw, multiplier * 10.0f);
    EXPECT_EQ(spy().driftStatuses.size(), 1u);
    // The medal is given on the line, the last drift included.
    EXPECT_EQ(player()->rank, drift().totalDriftPoints >= manager().goldDriftPoints ? 1 : 2);
}
