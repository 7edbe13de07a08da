/*
 * Checks the finished race HUD in two ways: that the widgets the race UI refers to exist and are
 * linked to one another, and that they leave the middle of the view free. Both tests let the
 * fixture bring the race up first, then read the widgets through ui() and, for the on-screen
 * controls, through controls. Positions are compared as rectangles in canvas units with y growing
 * upwards, so a larger y is nearer the top of the screen. No control is pressed here; the tests
 * look only at structure and layout.
 */
#include <utility>

#include "platform/ui/RectTransform.h"
#include "race_ui/LvlCompletePageHandler.h"
#include "tests/race_ui/RaceHudFixture.h"
#include "vehicles/UIButton.h"

class RaceHudLayout : public RaceHudFixture {
protected:
    // The widget's rectangle on the 1280×720 canvas, y up.
    static UIRect Rect(const Component& widget) {
        // The widget's object must carry a RectTransform, as the result of the lookup is followed
        // at once.
        return widget.gameObject().GetComponent<RectTransform>()->rect();
    }
};

TEST_F(RaceHudLayout, EveryScreenWidgetIsBuilt) {
    StartHudRace();
    const Korvani_RaceUI& u = ui();
    // Each handle is reduced to a bool beside its name, so one loop can check widgets of different
    // types and a failure tells which one is absent. A new handle is covered only once it has a
    // row here.
    const std::pair<const char*, bool> built[] = {
        {"startingGridPanel", static_cast<bool>(u.startingGridPanel)},
        {"HelpPanel", static_cast<bool>(u.HelpPanel)},
        {"NitroPopPanel", static_cast<bool>(u.NitroPopPanel)},
        {"racePanel", static_cast<bool>(u.racePanel)},
        {"pausePanel", static_cast<bool>(u.pausePanel)},
        {"settingsPanel", static_cast<bool>(u.settingsPanel)},
        {"masterVolume", static_cast<bool>(u.masterVolume)},
        {"racingUI.rank", static_cast<bool>(u.racingUI.rank)},
        {"racingUI.lap", static_cast<bool>(u.racingUI.lap)},
        {"racingUI.currentLapTime", static_cast<bool>(u.racingUI.currentLapTime)},
        {"racingUI.previousLapTime", static_cast<bool>(u.racingUI.previousLapTime)},
        {"racingUI.bestLapTime", static_cast<bool>(u.racingUI.bestLapTime)},
        {"racingUI.totalTime", static_cast<bool>(u.racingUI.totalTime)},
        {"racingUI.countdown", static_cast<bool>(u.racingUI.countdown)},
        {"racingUI.raceInfo", static_cast<bool>(u.racingUI.raceInfo)},
        {"racingUI.finishedText", static_cast<bool>(u.racingUI.finishedText)},
        {"racingUI.wrongwayText", static_cast<bool>(u.racingUI.wrongwayText)},
        {"racingUI.wrongwayImage", static_cast<bool>(u.racingUI.wrongwayImage)},
        {"driftUI.driftPanel", static_cast<bool>(u.driftUI.driftPanel)},
        {"driftUI.driftStatus", static_cast<bool>(u.driftUI.driftStatus)},
        {"vehicleUI.currentSpeed", static_cast<bool>(u.vehicleUI.currentSpeed)},
        {"vehicleUI.currentGear", static_cast<bool>(u.vehicleUI.currentGear)},
        {"vehicleUI.nitroBar", static_cast<bool>(u.vehicleUI.nitroBar)},
        {"vehicleUI.needle", static_cast<bool>(u.vehicleUI.needle)},
        {"failRacePanel", static_cast<bool>(u.failRacePanel)},
        {"failTitleText", static_cast<bool>(u.failTitleText)},
        {"failReasonText", static_cast<bool>(u.failReasonText)},
        {"raceCompletePanel", static_cast<bool>(u.raceCompletePanel)},
        {"raceResultsPanel", static_cast<bool>(u.raceResultsPanel)},
        {"driftResultsPanel", static_cast<bool>(u.driftResultsPanel)},
        {"driftResults.gold", static_cast<bool>(u.driftResults.gold)},
        {"rewardWidgets.rewardCurrency", static_cast<bool>(u.rewardWidgets.rewardCurrency)},
        {"PosTxt", static_cast<bool>(u.PosTxt)},
        {"PosTypeTxt", static_cast<bool>(u.PosTypeTxt)},
        {"RewardTxt", static_cast<bool>(u.RewardTxt)},
        {"BestLapTxt", static_cast<bool>(u.BestLapTxt)},
        {"LFPosTxt", static_cast<bool>(u.LFPosTxt)},
        {"LFPosTypeTxt", static_cast<bool>(u.LFPosTypeTxt)},
        {"LFPosObj", static_cast<bool>(u.LFPosObj)},
        {"replayPanel", static_cast<bool>(u.replayPanel)},
        {"progressBar", static_cast<bool>(u.progressBar)},
        {"screenFade", static_cast<bool>(u.screenFade)},
        {"canvasObj", static_cast<bool>(u.canvasObj)},
        {"LoadingObj", static_cast<bool>(u.LoadingObj)},
        {"countDownAnim", static_cast<bool>(u.countDownAnim)},
        {"LvlComplagePageRef", static_cast<bool>(u.LvlComplagePageRef)},
        {"LvlFailPageRef", static_cast<bool>(u.LvlFailPageRef)}};
    // EXPECT rather than ASSERT, so a single run reports every absent widget.
    for (const auto& [name, present] : built) EXPECT_TRUE(present) << name;
    // The lists are checked by their row counts instead: six in the standings, the starting grid
    // and the results alike.
    EXPECT_EQ(u.racingUI.inRaceStandings.size(), 6u);
    EXPECT_EQ(u.startingGrid.size(), 6u);
    EXPECT_EQ(u.raceResults.size(), 6u);
    EXPECT_EQ(LvlCompletePageHandler::Instance, u.LvlComplagePageRef);
    // The animation has to sit on the same object as the countdown text, so the Text found beside
    // it must be the very one racingUI holds.
    EXPECT_EQ(u.countDownAnim->gameObject().GetComponent<Text>(), u.racingUI.countdown.get());
}

TEST_F(RaceHudLayout, TheHudKeepsTheCentreClear) {
    StartRacing();
    const UIRect rank = Rect(*ui().racingUI.rank), times = Rect(*ui().racingUI.totalTime);
    const UIRect standings = Rect(*ui().racingUI.inRaceStandings[0].name), speed = Rect(*ui().vehicleUI.currentSpeed);
    // With a canvas of 1280 by 720 these bounds keep the rank in the left 400 units and the top
    // 200 (720 - 520), and the times in the matching corner on the right (1280 - 400 = 880).
    // Between them x = 400 to 880 stays free.
    EXPECT_LT(rank.xMax, 400);
    EXPECT_GT(rank.yMin, 520);
    EXPECT_GT(times.xMin, 880);
    EXPECT_GT(times.yMin, 520);
    EXPECT_LT(standings.xMax, 320);
    // The speed belongs to the lower right: its top edge stays under 320, below the middle of the
    // screen at 360.
    EXPECT_GT(speed.xMin, 700);
    EXPECT_LT(speed.yMax, 320);
    for (const Ref<Button>& control : {controls.accelerate, controls.brake, controls.steerLeft, controls.steerRight,
                                       controls.handbrake, controls.nitro, controls.camera, controls.respawn,
                                       controls.pause}) {
        // Ends the test at an absent control, since the checks after it dereference the handle.
        ASSERT_TRUE(control);
        const UIRect r = Rect(*control);
        // A control from x = 20 to 120 passes with 100 units; one from 20 to 110 fails with 90.
        EXPECT_GE(r.xMax - r.xMin, 96) << control->name();
        EXPECT_GE(r.yMax - r.yMin, 96) << control->name();
        EXPECT_TRUE(control->onClick.empty()) << control->name() << " is wired by the vehicle's input";
        EXPECT_NE(control->GetComponent<UIButton>(), nullptr) << control->name() << " is an on-screen control";
    }
    // The last standings row ends above the minimap.
    const UIRect lastRow = Rect(*ui().racingUI.inRaceStandings.back().name);
    // With y up, the row's lower edge must be higher than the frame's upper edge.
    EXPECT_GT(lastRow.yMin, controls.minimapFrame->GetComponent<RectTransform>()->rect().yMax);
}
