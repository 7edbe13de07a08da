/*
 * Lets AutoPlay take the first track from the nitro offer to the race with no input, checking the
 * race state as game time passes. The fixture adds it to a loaded track, and the tests then only
 * advance the clock and look at the outcome.
 */
#include "scenes/AutoPlay.h"

#include "scenes/RelayControls.h"
#include "tests/scenes/PlayFixture.h"
#include "vehicles/Autopilot.h"

class AutoPlayTest : public PlayFixture {
protected:
    void LoadWithAutoPlay() {
        LoadTrack01();
        scene().CreateObject("AutoPlay")->AddComponent<AutoPlay>();
        Frame();
    }
};

TEST_F(AutoPlayTest, TakesTheNitroOfferAndContinuesPastTheHelpPageAfterAMomentEach) {
    LoadWithAutoPlay();
    EXPECT_EQ(manager()._raceState, RaceState::StartNitro);
    Seconds(0.8);
    EXPECT_EQ(manager()._raceState, RaceState::StartNitro) << "the offer stays up for a moment";
    // With the 0.8 seconds before, 1.2 have passed, so the offer must be taken between those two
    // moments.
    Seconds(0.4);
    EXPECT_EQ(manager()._raceState, RaceState::Help);
    EXPECT_EQ(rickshaw().PowerShiftValue, 100) << "the nitro was taken";
    Seconds(1.2);
    EXPECT_FALSE(ui().HelpPanel->activeInHierarchy());
    Seconds(9);
    EXPECT_EQ(manager()._raceState, RaceState::Racing);
}

TEST_F(AutoPlayTest, TheAutopilotDrivesInPlaceOfThePlayersControls) {
    LoadWithAutoPlay();
    Object& player = *scene().FindWithTag("Player");
    EXPECT_NE(player.GetComponent<Autopilot>(), nullptr);
    EXPECT_FALSE(scene().FindObjectOfType<RelayControls>(true)->enabled());
    const Vector3 grid = player.transform().position();
    Seconds(2.4 + 9.2 + 5);  // the pages, the countdown and five seconds of racing
    EXPECT_GT(Vector3::Distance(player.transform().position(), grid), 30);

    // A restarted race is driven too.
    ui().Restart();
    Seconds(1.5);
    EXPECT_EQ(manager()._raceState, RaceState::StartNitro) << "a new race";
    // Looked up afresh, because the player reference above belongs to the race before the restart.
    Object* again = scene().FindWithTag("Player");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->GetComponent<Autopilot>(), nullptr);
}
