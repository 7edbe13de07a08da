/*
 * Checks what the race HUD writes into its labels, panels, standings rows and gauges for a given
 * race state. The tests start a race through the fixture, plant values on the manager, the player
 * or the standings, then call a HUD method by hand and compare the widgets with the strings,
 * colours and angles expected. Live values such as the elimination counter or the wrong-way flag
 * are planted after the start, with no frame before the refresh, so the running race can't
 * overwrite them.
 */
#include <cmath>

#include "menus/Korvani_MenuManager.h"
#include "platform/store/Prefs.h"
#include "race/DriftPointController.h"
#include "tests/race_ui/RaceHudFixture.h"
#include "vehicles/Car_Controller.h"

class RaceUITexts : public RaceHudFixture {
protected:
    const std::string& Shown(const Ref<Text>& widget) { return widget->text; }
};

TEST_F(RaceUITexts, EachRaceTypeWritesItsOwnInRaceTexts) {
    const struct {
        RaceType type;
        bool current;     // "Current " + lap time
        bool checkpoint;  // "CP n/m" and "Time : " + lap time, no total or previous lap
    } cases[] = {{RaceType::Circuit, false, false},
                 {RaceType::LapKnockout, false, false},
                 {RaceType::SpeedTrap, true, false},
                 {RaceType::Checkpoints, false, true}};
    // Every pass starts a new race, so the player and the widgets are fetched again inside the
    // loop and nothing is carried over from the previous race type.
    for (const auto& c : cases) {
        SCOPED_TRACE(Korvani_RaceManager::RaceTypeName(c.type));
        StartRacing([&](Korvani_RaceManager& m) {
            m._raceType = c.type;
            m.totalLaps = 3;
        });
        ui().UpdateUI();
        // Read after the refresh with no frame in between, so the expected strings are built from
        // the same rank, lap and times that the HUD has just used.
        const Statistics& p = *player();
        const auto& r = ui().racingUI;
        EXPECT_EQ(Shown(r.rank), std::to_string(p.rank) + "/" + std::to_string(RankManager::instance->currentRacers));
        if (c.checkpoint) {
            // The total covers the whole race: the checkpoints of one lap times the 3 laps set
            // above, so 4 per lap would read "CP n/12".
            EXPECT_EQ(Shown(r.lap), "CP " + std::to_string(p.checkpoint) + "/" + std::to_string(p.checkpoints.size() * 3));
            EXPECT_EQ(Shown(r.currentLapTime), "Time : " + p.currentLapTime);
            EXPECT_EQ(Shown(r.totalTime), "");
            EXPECT_EQ(Shown(r.previousLapTime), "");
        } else {
            EXPECT_EQ(Shown(r.lap), std::to_string(p.lap) + "/3");
            EXPECT_EQ(Shown(r.currentLapTime), c.current ? "Current " + p.currentLapTime : "");
            EXPECT_EQ(Shown(r.totalTime), "Total " + p.totalRaceTime);
            EXPECT_EQ(Shown(r.previousLapTime), "Last --:--:--");
        }
        EXPECT_EQ(Shown(r.bestLapTime), "Best --:--:--");
    }
}

TEST_F(RaceUITexts, ATimeTrialShowsOneOfOneAndABareLapNumber) {
    StartHudRace([](Korvani_RaceManager& m) { m._raceType = RaceType::TimeTrial; });
    manager().StartRace();
    Seconds(0.6);
    ui().UpdateUI();
    EXPECT_EQ(Shown(ui().racingUI.rank), "1/1");
    EXPECT_EQ(Shown(ui().racingUI.lap), std::to_string(player()->lap));
    EXPECT_EQ(Shown(ui().racingUI.currentLapTime), "Current " + player()->currentLapTime);
}

TEST_F(RaceUITexts, EliminationShowsTheTimeToTheNextKnockOut) {
    StartRacing([](Korvani_RaceManager& m) { m._raceType = RaceType::Elimination; });
    // 65.5 s is 1 minute, 5 seconds and 50 hundredths, hence "01:05:50". Set after the start,
    // because further frames could move the counter.
    manager().eliminationCounter = 65.5f;
    ui().UpdateUI();
    EXPECT_EQ(Shown(ui().racingUI.currentLapTime), "Time : 01:05:50");
}

TEST_F(RaceUITexts, DriftShowsLapWordPointsAndTheMedalThresholds) {
    StartRacing([](Korvani_RaceManager& m) {
        m._raceType = RaceType::Drift;
        m.totalLaps = 2;
    });
    // Must be an ASSERT, since the next line dereferences the controller.
    ASSERT_TRUE(ui().driftpointcontroller) << "the player carries a drift scorer";
    ui().driftpointcontroller->totalDriftPoints = 12345;
    ui().UpdateUI();
    EXPECT_EQ(Shown(ui().racingUI.rank), "");
    EXPECT_EQ(Shown(ui().racingUI.lap), "Lap " + std::to_string(player()->lap) + "/2");
    EXPECT_EQ(Shown(ui().racingUI.currentLapTime), "Time " + player()->currentLapTime);
    // Points get a thousands separator and a suffix, while the medal thresholds below get the
    // separator alone.
    EXPECT_EQ(Shown(ui().driftUI.totalDriftPoints), "12,345 Pts");
    EXPECT_EQ(Shown(ui().driftUI.goldPoints), "10,000");
    EXPECT_EQ(Shown(ui().driftUI.bronzePoints), "1,000");
    EXPECT_TRUE(ui().driftUI.driftPanel->activeSelf());
    EXPECT_TRUE(ui().driftResultsPanel->activeSelf());
    EXPECT_FALSE(ui().raceResultsPanel->activeSelf());
}

TEST_F(RaceUITexts, LapTimesComeFromTheRaceAndTheStoredBestOfThisLevel) {
    // The level number is the tail of the stored key, so level 7 in a circuit race reads
    // "BestTimeCircuit7".
    Korvani_MenuManager::LvlNo = 7;
    Prefs::SetString("BestTimeCircuit7", "01:02:03");
    StartRacing();
    player()->prevLapTime = "00:59:10";
    EXPECT_EQ(ui().GetPrevLapTime(), "Last 00:59:10");
    EXPECT_EQ(ui().GetBestLapTime(), "Best 01:02:03");
    // The key is built at the time of the call: changing the level alone, without a new race, is
    // enough to miss the stored time and fall back to the placeholder.
    Korvani_MenuManager::LvlNo = 8;
    EXPECT_EQ(ui().GetBestLapTime(), "Best --:--:--");
}

TEST_F(RaceUITexts, StandingsShowOneRowPerRacerWithThePlayerInItsColour) {
    StartRacing();
    const auto order = PlayerThenOpponents();
    SetStandings(order);
    ui().UpdateUI();
    const auto& rows = ui().racingUI.inRaceStandings;
    // The layout has six rows however many racers there are, so the loop below also covers the
    // rows left over.
    ASSERT_EQ(rows.size(), 6u);
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool listed = i < order.size();
        EXPECT_EQ(rows[i].position->transform().parent()->gameObject().activeSelf(), listed) << "row " << i;
        // Position numbers are checked on hidden rows too, but names and colours only on listed
        // ones, as order has no entry beyond its size.
        EXPECT_EQ(rows[i].position->text, std::to_string(i + 1));
        if (!listed) continue;
        EXPECT_EQ(rows[i].name->text, order[i]->racerDetails.racerName);
        const Color want = i == 0 ? ui().racingUI.playerColor : ui().racingUI.normalColor;
        EXPECT_EQ(rows[i].name->color, want);
        EXPECT_EQ(rows[i].position->color, want);
    }
}

TEST_F(RaceUITexts, SpeedTrapStandingsCarryTheRecordedSpeed) {
    StartRacing([](Korvani_RaceManager& m) { m._raceType = RaceType::SpeedTrap; });
    SetStandings(PlayerThenOpponents());
    // Entry 0 is the player, because SetStandings filled the entries in the order given. The speed
    // is appended to the name with one decimal.
    RankManager::instance->racerRanks[0].speedRecord = 123.5f;
    ui().UpdateUI();
    EXPECT_EQ(ui().racingUI.inRaceStandings[0].name->text, "YOU [123.5 mph]");
}

TEST_F(RaceUITexts, ARaceWithOneRacerKeepsEveryStandingsRowHidden) {
    StartRacing([](Korvani_RaceManager& m) { m.totalRacers = 1; });
    for (const auto& row : ui().racingUI.inRaceStandings)
        EXPECT_FALSE(row.position->transform().parent()->gameObject().activeSelf());
}

TEST_F(RaceUITexts, TheWrongWayWarningFollowsThePlayer) {
    StartRacing();
    // WrongwayUI is called directly rather than through a frame, so the flag set by hand is the
    // one it reads. The second half proves that the warning is also cleared.
    player()->goingWrongway = true;
    ui().WrongwayUI();
    EXPECT_EQ(ui().racingUI.wrongwayText->text, "Wrong Way!");
    EXPECT_TRUE(ui().racingUI.wrongwayImage->enabled());
    player()->goingWrongway = false;
    ui().WrongwayUI();
    EXPECT_EQ(ui().racingUI.wrongwayText->text, "");
    EXPECT_FALSE(ui().racingUI.wrongwayImage->enabled());
}

TEST_F(RaceUITexts, GaugesShowSpeedGearNitroAndTurnTheNeedle) {
    StartRacing();
    auto* car = player()->GetComponent<Car_Controller>();
    ASSERT_NE(car, nullptr);
    car->_speedUnit = Car_Controller::SpeedUnit::KPH;
    const struct {
        // The needle turns by minus (-20 + 240 * speed / 220 * 0.85). At 110 that is -20 + 102 =
        // 82, read back as 360 - 82 = 278; at 0 it is 20. At 220 / 0.85 the sweep reaches its full
        // 240 degrees, giving 360 - 220 = 140, and 400 must stay there instead of turning further.
        float speed;
        float z;  // needle angle about z, read back in [0, 360)
    } cases[] = {{0, 20}, {110, 360 - (-20 + 240 * 110 / 220.0f * 0.85f)}, {220 / 0.85f, 140}, {400, 140}};
    for (const auto& c : cases) {
        car->currentSpeed = c.speed;
        car->currentGear = 3;
        car->nitroCapacity = 0.25f;
        ui().VehicleGUI();
        EXPECT_NEAR(ui().vehicleUI.needle->transform().localEulerAngles().z, c.z, 0.01f) << "at " << c.speed;
    }
    // Gear 3 and the nitro level of 0.25 are still set from the loop, so only the speed changes
    // before the texts are checked.
    car->currentSpeed = 87;
    ui().VehicleGUI();
    EXPECT_EQ(ui().vehicleUI.currentSpeed->text, "87KPH");
    EXPECT_EQ(ui().vehicleUI.currentGear->text, "3");
    EXPECT_FLOAT_EQ(ui().vehicleUI.nitroBar->fillAmount, 0.25f);
}
