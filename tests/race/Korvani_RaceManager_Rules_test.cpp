/*
 * Checks the race rules by driving a live race manager in a test scene and reading what it did to
 * the racers, the saved values and the screen calls recorded by a spy. A test sets the scene
 * values before the first frame, runs the countdown where it needs a started race, then calls a
 * rule directly or lets frames pass until a timer fires. Timed rules are probed just before and
 * just after their deadline. Shared state such as the time scale, the listener volume and the
 * saved currency is read back beside the manager's own state.
 */
#include "platform/audio/AudioListener.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/core/Resources.h"
#include "profile/PlayerData.h"
#include "profile/ProfileKeys.h"
#include "vehicles/Car_Controller.h"
#include "vehicles/VehicleControl.h"
#include "race/RankManager.h"
#include "tests/race/RaceFixture.h"
#include "tests/support/LogCapture.h"
#include "vehicles/OpponentControl.h"
#include "vehicles/PlayerControl.h"
#include "vehicles/VehicleCamera.h"

using RaceType = Korvani_RaceManager::RaceType;
using RaceState = Korvani_RaceManager::RaceState;

class RaceManagerRules : public RaceFixture {
protected:
    // The countdown takes about 8 s, so 8.2 s (492 frames) leaves the race running for roughly 0.2
    // s on return, a head start that timer tests have to count. A failed assertion in here ends
    // this helper, not the test that called it.
    void StartRacing(std::function<void(Korvani_RaceManager&)> configure = {}) {
        StartRace(std::move(configure));
        manager().Countdown(0);
        Seconds(8.2);
        ASSERT_TRUE(manager().raceStarted);
    }
    // Standings as the sort would leave them, best first; the live sort is held so they stay.
    void SetStandings(const std::vector<Statistics*>& order) {
        RankManager& ranks = *RankManager::instance;
        ranks.SetEnabled(false);
        for (size_t i = 0; i < order.size(); ++i) {
            // A place is recorded twice, in the ranking's list and on the racer, and both are
            // written so they agree: entry 0 goes with rank 1. The list must already have an entry
            // for each racer in order.
            ranks.racerRanks[i].racer = &order[i]->gameObject();
            order[i]->rank = static_cast<int>(i) + 1;
        }
    }
    // Descendants leaves out the root, whose layer is checked separately where it matters. A racer
    // without children passes for whatever layer is asked, so tests attach a child before relying
    // on this.
    static bool AllBelowOnLayer(Object& root, int layer) {
        for (Transform* t : root.transform().Descendants())
            if (t->gameObject().layer() != layer) return false;
        return true;
    }
};

TEST_F(RaceManagerRules, LeavingFromThePauseMenuKnocksThePlayerOutWithTheRaceTypesTitle) {
    const struct {
        RaceType type;
        const char* title;
        const char* suffix;
    } cases[] = {{RaceType::Circuit, "TIMED OUT", " timed out."},
                 {RaceType::Elimination, "ELIMINATED", " eliminated."},
                 {RaceType::LapKnockout, "KNOCKED OUT", " knocked out."}};
    for (const auto& c : cases) {
        // A new scene per case gives a new spy and new racers, so no message or knockout carries
        // over from the case before.
        StartRacing([&](Korvani_RaceManager& m) { m._raceType = c.type; });
        Statistics* you = player();
        Object::Instantiate(*runtime.scenes().activeScene().Find("Path"), &you->transform());  // a child to move
        // The true argument marks leaving from the pause menu. It fixes the reason text for all
        // three cases, while the title and the message still follow the race type.
        manager().KnockoutRacer(you, true);
        EXPECT_EQ(spy().failTitle, c.title);
        EXPECT_EQ(spy().failReason, "You Left From Race");
        ASSERT_FALSE(spy().messages.empty());
        EXPECT_EQ(spy().messages.back().info, std::string("YOU") + c.suffix);
        EXPECT_FLOAT_EQ(spy().messages.back().time, 2);
        EXPECT_EQ(manager()._raceState, RaceState::KnockedOut);
        EXPECT_TRUE(you->knockedOut);
        EXPECT_FALSE(you->GetComponent<PlayerControl>()->enabled());
        EXPECT_TRUE(you->GetComponent<OpponentControl>()->enabled());  // the computer drives on
        EXPECT_TRUE(AllBelowOnLayer(you->gameObject(), Layers::IgnoreCollision));
        EXPECT_EQ(you->gameObject().layer(), Layers::Default);  // the root keeps its layer
        // The knocked-out racer stays in the scene, so racers() still counts it; only the
        // ranking's count goes down by one.
        EXPECT_EQ(RankManager::instance->currentRacers, static_cast<int>(racers().size()) - 1);
    }
}

TEST_F(RaceManagerRules, TheReasonOfAKnockOutNotFromPauseFollowsTheRaceType) {
    StartRacing([](Korvani_RaceManager& m) { m._raceType = RaceType::Checkpoints; });
    manager().KnockoutRacer(player(), false);
    EXPECT_EQ(spy().failTitle, "TIMED OUT");
    EXPECT_EQ(spy().failReason, "You ran out of time.");
}

TEST_F(RaceManagerRules, TheEliminationCounterKnocksOutTheLastRacerEveryInterval) {
    StartRacing([](Korvani_RaceManager& m) {
        m._raceType = RaceType::Elimination;
        m.totalRacers = 3;
        m.eliminationTime = 5;
    });
    const auto ai = opponents();
    ASSERT_EQ(ai.size(), 2u);
    SetStandings({player(), ai[0], ai[1]});
    // The counter has been running since the start, 0.2 s before StartRacing returned.
    Seconds(4.5);
    // 0.2 s + 4.5 s makes 4.7 s of a 5 s interval, so nobody is due yet. The next 0.4 s brings it
    // to 5.1 s.
    EXPECT_FALSE(ai[1]->knockedOut);
    Seconds(0.4);
    EXPECT_TRUE(ai[1]->knockedOut);
    EXPECT_EQ(spy().messages.back().info, ai[1]->racerDetails.racerName + " eliminated.");
    // One opponent is still racing, so the knockout must not end the race for the player.
    EXPECT_FALSE(player()->finishedRace);
}

TEST_F(RaceManagerRules, ThePlayerWinsAnEliminationInTheFrameTheLastOpponentGoes) {
    StartRacing([](Korvani_RaceManager& m) {
        m._raceType = RaceType::Elimination;
        m.totalRacers = 2;
        m.eliminationTime = 5;
        m.raceRewards = {{1500, "", ""}};
    });
    Statistics* ai = opponents().at(0);
    SetStandings({player(), ai});
    // Stepping one frame at a time stops on the very frame of the knockout, so a finish that came
    // a frame later would fail below. The knockout is due after about 4.8 s, or 288 frames; the
    // cap of 400 ends the loop if it does not come.
    for (int i = 0; i < 400 && !ai->knockedOut; ++i) Frame();
    EXPECT_TRUE(ai->knockedOut);
    EXPECT_TRUE(player()->finishedRace);  // same frame
    EXPECT_TRUE(manager().raceCompleted);
    EXPECT_EQ(spy().finishedText, "RACE COMPLETED");
}

TEST_F(RaceManagerRules, TheRaceEndsTwoSecondsAfterThePlayerFinishes) {
    StartRacing();
    manager().EndRace(1);
    // The flags and the text change within the EndRace call itself, while the state waits: still
    // Racing after 1.9 s, Complete by 2.1 s.
    EXPECT_TRUE(manager().raceCompleted);
    EXPECT_TRUE(VehicleCamera::raceCompleted);
    EXPECT_EQ(spy().finishedText, "RACE COMPLETED");
    Seconds(1.9);
    EXPECT_EQ(manager()._raceState, RaceState::Racing);
    Seconds(0.2);
    EXPECT_EQ(manager()._raceState, RaceState::Complete);
}

// The first race may come before the garage ever loaded the balance.
TEST_F(RaceManagerRules, APrizeOnAFreshProfileIsAddedToTheStartingBalance) {
    StartRacing([](Korvani_RaceManager& m) { m.raceRewards = {{1500, "", ""}}; });
    // Guards the premise: with no balance saved, the reward has to start from the starting balance
    // and not from zero.
    ASSERT_FALSE(Prefs::HasKey(ProfileKeys::Currency));
    manager().CalculateRaceRewards(1);
    EXPECT_EQ(Prefs::GetInt(ProfileKeys::Currency), PlayerData::startingCurrency + 1500);
    EXPECT_EQ(PlayerData::currency, PlayerData::startingCurrency + 1500);
}

TEST_F(RaceManagerRules, CreditsTheRewardOfTheFinishingPositionOnce) {
    StartRacing([](Korvani_RaceManager& m) {
        m.raceRewards = {{1500, "Car_Tempo", "Track_Bridge"}, {0, "", ""}};
    });
    PlayerData::LoadCurrency();
    manager().CalculateRaceRewards(1);
    // The starting balance of 100000 plus the 1500 reward.
    EXPECT_EQ(Prefs::GetInt(ProfileKeys::Currency), 101500);
    // One reward with three parts is announced as three entries, in the order currency, vehicle,
    // track.
    ASSERT_EQ(spy().rewards.size(), 3u);
    EXPECT_EQ(spy().rewards[0].currency, "1,500");
    EXPECT_EQ(spy().rewards[1].vehicleUnlock, "Car_Tempo");
    EXPECT_EQ(spy().rewards[2].trackUnlock, "Track_Bridge");
    // An unlock is saved as 1 under the vehicle's own name.
    EXPECT_EQ(Prefs::GetInt("Car_Tempo"), 1);

    manager().CalculateRaceRewards(1);  // unlocks already present: neither set again nor announced
    EXPECT_EQ(spy().rewards.size(), 4u);
    manager().CalculateRaceRewards(2);  // no currency, no unlocks
    manager().CalculateRaceRewards(3);  // no entry
    manager().CalculateRaceRewards(0);  // no position
    EXPECT_EQ(spy().rewards.size(), 4u);
    // First place was paid twice, 100000 + 2 × 1500 = 103000. Positions count from 1, so 2 picks
    // the second reward, 3 lies past the end and 0 picks none.
    EXPECT_EQ(Prefs::GetInt(ProfileKeys::Currency), 103000);
}

TEST_F(RaceManagerRules, PauseIsIgnoredBeforeTheStartAndAfterTheRaceAndTogglesOtherwise) {
    StartRace([](Korvani_RaceManager& m) { m._raceState = RaceState::StartingGrid; });
    // The loop leaves the race in Help, and the countdown below has to get it going from there.
    for (RaceState before : {RaceState::StartingGrid, RaceState::StartNitro, RaceState::Help}) {
        manager().SwitchRaceState(before);
        manager().PauseRace();
        EXPECT_EQ(manager()._raceState, before);
        EXPECT_EQ(Time::timeScale(), 1);
    }
    manager().Countdown(0);
    Seconds(8.2);
    ASSERT_TRUE(manager().raceStarted);
    // Resuming takes the volume from this saved setting. A value other than 0 or 1 shows that it
    // was really read back after the pause had silenced the listener.
    Prefs::SetFloat(ProfileKeys::MasterVolume, 0.4f);
    manager().PauseRace();
    EXPECT_EQ(manager()._raceState, RaceState::Paused);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(AudioListener::volume(), 0);
    manager().PauseRace();
    EXPECT_EQ(manager()._raceState, RaceState::Racing);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f);

    // Only the flag changes and the state stays Racing, so it is the flag alone that has to block
    // the pause.
    manager().raceCompleted = true;
    manager().PauseRace();
    EXPECT_EQ(manager()._raceState, RaceState::Racing);
}

TEST_F(RaceManagerRules, RespawnsAtTheNodeThroughOtherRacersForThreeSeconds) {
    StartRace();
    Statistics* you = player();
    Object& node = runtime.scenes().activeScene().Find("Path")->transform().GetChild(3)->gameObject();
    const Vector3 before = you->transform().position();
    manager().RespawnRacer(&you->gameObject(), &node, 3);  // ignored before the start
    Frame();
    EXPECT_EQ(you->transform().position(), before);

    manager().Countdown(0);
    Seconds(8.2);
    Object::Instantiate(node, &you->transform());  // a child whose layer changes
    manager().RespawnRacer(&you->gameObject(), &node, 3);
    // Set down at the node (on whatever lies under it), upright at its heading; not dropped from above.
    const Vector3 at = you->transform().position(), n = node.transform().position();
    EXPECT_LT(Vector3::Distance({at.x, 0, at.z}, {n.x, 0, n.z}), 1e-3f);
    EXPECT_LE(at.y, n.y + 1e-3f);
    // Only the node's heading is taken over; a pitch or roll of the node must not tilt the racer.
    const Quaternion upright = Quaternion::Euler(0, node.transform().eulerAngles().y, 0);
    EXPECT_LT(Quaternion::Angle(you->transform().rotation(), upright), 0.01f);
    EXPECT_TRUE(AllBelowOnLayer(you->gameObject(), Layers::IgnoreCollision));
    // The 3 passed to RespawnRacer is the collision-free time in seconds: 2.9 s is still inside
    // it, and 3.1 s is past it.
    Seconds(2.9);
    EXPECT_TRUE(AllBelowOnLayer(you->gameObject(), Layers::IgnoreCollision));
    Seconds(0.2);
    EXPECT_TRUE(AllBelowOnLayer(you->gameObject(), Layers::Default));
}

TEST_F(RaceManagerRules, ARacerKnockedOutDuringItsRespawnStaysCollisionFree) {
    StartRacing();
    Statistics* ai = opponents().at(0);
    Object& node = runtime.scenes().activeScene().Find("Path")->transform().GetChild(1)->gameObject();
    Object::Instantiate(node, &ai->transform());
    manager().RespawnRacer(&ai->gameObject(), &node, 3);
    // The respawn's 3 s run out during the wait below. Putting the layer back at that point would
    // undo the knockout, so the knockout has to win.
    manager().KnockoutRacer(ai, false);
    Seconds(3.5);
    EXPECT_TRUE(AllBelowOnLayer(ai->gameObject(), Layers::IgnoreCollision));
}

TEST_F(RaceManagerRules, FormatsRaceTimesAsMinutesSecondsAndHundredths) {
    // Minutes are not carried into hours, so 3600 s reads 60:00:00. 75.5 s is 1 minute, 15 seconds
    // and 50 hundredths. The fractions .5 and .25 are exact in a float, so rounding cannot shift
    // the last digits.
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{0, "00:00:00"}, {60, "01:00:00"}, {75.5f, "01:15:50"}, {3600, "60:00:00"}, {9.25f, "00:09:25"}};
    for (const auto& c : cases) EXPECT_EQ(Korvani_RaceManager::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST_F(RaceManagerRules, SetValueCapsAtTheOtherValueAndRaisesToOne) {
    EXPECT_EQ(Korvani_RaceManager::SetValue(8, 5), 5);
    EXPECT_EQ(Korvani_RaceManager::SetValue(3, 5), 3);
    EXPECT_EQ(Korvani_RaceManager::SetValue(0, 5), 1);
    EXPECT_EQ(Korvani_RaceManager::SetValue(-4, 5), 1);
    // Both occurrences go, not just the first.
    EXPECT_EQ(Korvani_RaceManager::ReplaceString("Taxi(Clone)(Clone)", "(Clone)"), "Taxi");
}

// In mph, as the computer's cars are taken, not in the gauge's units (m/s × 2.7).
TEST_F(RaceManagerRules, ThePlayersRickshawRegistersItsSpeedInMphAtSpeedTraps) {
    StartRace([](Korvani_RaceManager& m) {
        m._raceType = RaceType::SpeedTrap;
        m.totalRacers = 1;
        m.playerCar = Resources::Load("PlayerVehicles/Rickshaw");  // a VehicleControl, no Car_Controller
    });
    Statistics* you = player();
    // Without a Car_Controller the speed has to come from the VehicleControl, which is the path
    // under test.
    ASSERT_EQ(you->GetComponent<Car_Controller>(), nullptr);
    auto* rickshaw = you->GetComponent<VehicleControl>();
    ASSERT_NE(rickshaw, nullptr);
    rickshaw->SetEnabled(false);  // hold the gauge where the test puts it
    rickshaw->speed = 118;  // 43.7 m/s
    you->RegisterCheckpoint(Checkpoint::CheckpointType::Speedtrap, 0);
    // 43.7 m/s is about 97.8 mph, recorded as 98; taking the gauge value unconverted would record
    // 118.
    EXPECT_FLOAT_EQ(you->speedRecord, 98);
}
