/*
 * Drives the race interface through its states and buttons and checks the panels, texts, saved
 * values and time scale that result. State changes go through the manager or through the
 * interface's own click methods, and the tests then read back what the interface shows, in some
 * cases after one or two frames. Level number, reward and stored preferences live outside the
 * scene, so tests that depend on them set them before starting a race. Scene fades and the offer's
 * timer are checked shortly before and shortly after they should end.
 */
#include <array>

#include "menus/Korvani_MenuManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "platform/store/Prefs.h"
#include "profile/StoreManager.h"
#include "race_ui/LevelFailPageHandler.h"
#include "race_ui/LvlCompletePageHandler.h"
#include "race_ui/WatchVideoPopup.h"
#include "tests/race_ui/RaceHudFixture.h"
#include "vehicles/VehicleCamera.h"

class RaceUIPanels : public RaceHudFixture {
protected:
    // The order must match the columns of the table in the first test, which looks panels up by
    // index.
    std::array<Object*, 9> Panels() {
        Korvani_RaceUI& u = ui();
        return {u.startingGridPanel.get(), u.HelpPanel.get(),     u.racePanel.get(),
                u.pausePanel.get(),        u.settingsPanel.get(), u.failRacePanel.get(),
                u.raceCompletePanel.get(), u.replayPanel.get(),   u.NitroPopPanel.get()};
    }
    // A null reference counts as closed, and only the page's own active flag is looked at, not its
    // parents'.
    bool Open(const Ref<LvlCompletePageHandler>& page) { return page && page->gameObject().activeSelf(); }
    bool Open(const Ref<LevelFailPageHandler>& page) { return page && page->gameObject().activeSelf(); }
};

TEST_F(RaceUIPanels, EachRaceStateShowsItsPanelsAndKeepsTheFlagsItOwns) {
    // Columns: grid, help, race, pause, settings, fail, complete, replay, nitro. 2 = kept.
    const struct {
        RaceState state;
        std::array<int, 9> shown;
    } table[] = {{RaceState::StartingGrid, {1, 0, 0, 0, 0, 0, 0, 0, 0}}, {RaceState::Racing, {0, 0, 1, 0, 0, 0, 0, 0, 0}},
                 {RaceState::Paused, {0, 0, 0, 1, 0, 0, 0, 0, 0}},       {RaceState::Complete, {0, 0, 0, 0, 0, 0, 2, 0, 0}},
                 {RaceState::KnockedOut, {0, 0, 0, 0, 0, 2, 0, 0, 0}},   {RaceState::Replay, {0, 0, 0, 0, 0, 0, 0, 1, 0}},
                 {RaceState::Help, {0, 1, 0, 0, 0, 0, 0, 0, 0}},         {RaceState::StartNitro, {0, 0, 0, 0, 0, 0, 0, 0, 1}},
                 {RaceState::Settings, {0, 0, 0, 0, 1, 0, 0, 0, 0}}};
    StartHudRace();
    for (const auto& row : table) {
        // Starting from all panels on and then all off shows that a switch both hides and shows:
        // Racing must clear eight panels in the first pass and open one in the second. The second
        // pass switches to the state already current, so the panels must be applied then too.
        for (const bool before : {true, false}) {
            for (Object* panel : Panels()) panel->SetActive(before);
            manager().SwitchRaceState(row.state);
            const auto panels = Panels();
            for (size_t i = 0; i < panels.size(); ++i) {
                const bool want = row.shown[i] == 2 ? before : row.shown[i] == 1;
                EXPECT_EQ(panels[i]->activeSelf(), want)
                    << panels[i]->name() << " in state " << static_cast<int>(row.state) << " from " << before;
            }
        }
    }
}

TEST_F(RaceUIPanels, AKnockOutOpensTheFailPageWithThePlayersPlace) {
    StartRacing();
    SetStandings({opponents()[0], opponents()[1], player()});
    manager().KnockoutRacer(player(), false);
    EXPECT_TRUE(Open(ui().LvlFailPageRef));
    EXPECT_TRUE(VehicleCamera::raceCompleted);
    EXPECT_EQ(ui().LFPosTxt->text, "3");
    EXPECT_EQ(ui().LFPosTypeTxt->text, "RD");
    EXPECT_EQ(ui().failReasonText->text, spy().failReason);
}

TEST_F(RaceUIPanels, TheResultsDecideTheLevelTheCoinsAndThePage) {
    const struct {
        RaceType type;
        // Here level is the one being raced and unlocked the highest one stored before the race. A
        // new level can open only when the two are equal: 7 and 7 can give 8, while 3 and 7 stay
        // at 7.
        int place, level, unlocked;
        // The coins are the amount gained, not the balance: with a reward of 900, first place gets
        // 900, second 450 and third nothing.
        int unlockedAfter, coins;
        bool complete;
    } cases[] = {
        {RaceType::Circuit, 2, 7, 7, 8, 450, true},          // second at the highest level: unlock, half pay
        {RaceType::Circuit, 1, 7, 7, 8, 900, true},
        {RaceType::Circuit, 3, 7, 7, 7, 0, false},           // third: no unlock, no coins
        {RaceType::Circuit, 1, 30, 30, 30, 900, true},       // the last level stays the last
        {RaceType::Circuit, 1, 3, 7, 7, 900, true},          // an earlier level pays but unlocks nothing
        {RaceType::LapKnockout, 1, 4, 4, 5, 900, true},
        {RaceType::Checkpoints, 2, 1, 1, 2, 450, true},
        {RaceType::TimeTrial, 1, 7, 7, 7, 900, true},        // other types pay and unlock nothing
        {RaceType::Elimination, 1, 7, 7, 7, 900, true},
    };
    // These strings are the stored preference names and must match them letter for letter.
    const char* keys[] = {"LevelsUnlcoked_Circuit", "LevelsUnlcoked_LapKnockOut", "LevelsUnlcoked_CheckPoints"};
    for (const auto& c : cases) {
        SCOPED_TRACE(Korvani_RaceManager::RaceTypeName(c.type) + " place " + std::to_string(c.place) + " level " +
                     std::to_string(c.level));
        for (const char* key : keys) Prefs::SetInt(key, c.unlocked);
        Korvani_MenuManager::LvlNo = c.level;
        Korvani_MenuManager::LvlReward = 900;
        StartRacing([&](Korvani_RaceManager& m) { m._raceType = c.type; });
        std::vector<Statistics*> order = opponents();
        // Place 2 inserts at index 1, behind one opponent. A place may be at most one more than
        // the number of opponents.
        order.insert(order.begin() + (c.place - 1), player());
        SetStandings(order);
        // The balance may carry over from one case to the next, so only the difference is
        // compared.
        const int coinsBefore = StoreManager::GetCoins();

        manager().SwitchRaceState(RaceState::Complete);
        Frame();
        // If the reward were paid on each frame, second place would gain 900 here instead of 450.
        Frame();  // a second pass changes nothing

        // Types without a key of their own read the circuit one, which must stay at 7 for them.
        const char* key = c.type == RaceType::LapKnockout   ? keys[1]
                          : c.type == RaceType::Checkpoints ? keys[2]
                                                            : keys[0];
        EXPECT_EQ(Prefs::GetInt(key, 1), c.unlockedAfter);
        EXPECT_EQ(StoreManager::GetCoins() - coinsBefore, c.coins);
        EXPECT_EQ(Open(ui().LvlComplagePageRef), c.complete);
        EXPECT_EQ(Open(ui().LvlFailPageRef), !c.complete);
        EXPECT_EQ(ui().PosTxt->text, std::to_string(c.place));
        EXPECT_EQ(ui().PosTypeTxt->text, c.place == 1 ? "ST" : c.place == 2 ? "ND" : "RD");
        if (c.complete) EXPECT_EQ(ui().RewardTxt->text, std::to_string(c.coins));
        else EXPECT_EQ(ui().failReasonText->text, "Finish among the Top 2 to unlock the next level.");
        EXPECT_EQ(ui().LFPosObj->activeSelf(), !c.complete);
        const Object& page = c.complete ? ui().LvlComplagePageRef->gameObject() : ui().LvlFailPageRef->gameObject();
        EXPECT_GT(page.transform().GetChild(0)->localPosition().y, 100) << "the page's content slides in";
    }
}

TEST_F(RaceUIPanels, TheResultsTableListsEveryRacerInPlaceOrder) {
    StartRacing();
    const auto order = PlayerThenOpponents();
    SetStandings(order);
    // The flags give three kinds of row: the player finished, one opponent is knocked out, and the
    // rest are neither, which reads as "Running...".
    order[1]->knockedOut = true;
    player()->finishedRace = true;
    player()->bestLapTime = "00:41:07";
    manager().SwitchRaceState(RaceState::Complete);
    Frame();
    const auto& rows = ui().raceResults;
    EXPECT_EQ(rows[0].position->text, "1");
    EXPECT_EQ(rows[0].name->text, "YOU");
    EXPECT_EQ(rows[0].totalTime->text, player()->totalRaceTime);
    EXPECT_EQ(rows[0].bestLapTime->text, "00:41:07");
    EXPECT_EQ(rows[0].vehicleName->text, player()->racerDetails.vehicleName);
    EXPECT_EQ(rows[1].totalTime->text, "Knocked Out");
    EXPECT_EQ(rows[2].totalTime->text, "Running...");
    EXPECT_EQ(rows[2].bestLapTime->text, "--:--:--");
    EXPECT_EQ(rows[order.size()].name->text, "");  // rows beyond the racers stay blank
    EXPECT_EQ(ui().BestLapTxt->text, "00:41:07");
}

// After the finish the standings list is no longer sorted: the table follows the places given.
TEST_F(RaceUIPanels, TheResultsTableFollowsThePlacesEvenWhenTheStandingsListDoesNot) {
    StartRacing();
    const auto order = PlayerThenOpponents();
    SetStandings(order);
    // Only the ranks are exchanged; the list keeps its order. With four racers, the player at
    // index 0 would get rank 4 and have to land in row 3.
    std::swap(order.front()->rank, order.back()->rank);  // the list reads last, ..., first
    manager().SwitchRaceState(RaceState::Complete);
    Frame();
    const auto& rows = ui().raceResults;
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(rows[i].position->text, std::to_string(i + 1));
    EXPECT_EQ(rows[0].name->text, order.back()->racerDetails.racerName);
    EXPECT_EQ(rows[order.size() - 1].name->text, "YOU");
}

TEST_F(RaceUIPanels, RanksBeyondSixLeaveTheSuffixAsLaidOut) {
    for (const int rank : {1, 2, 3, 4, 6}) EXPECT_FALSE(Korvani_RaceUI::PositionSuffix(rank).empty());
    EXPECT_EQ(Korvani_RaceUI::PositionSuffix(5), "TH");
    // Both ends are tried: 7 and 0 fall just outside the six ranks that have a suffix.
    EXPECT_EQ(Korvani_RaceUI::PositionSuffix(7), "");
    EXPECT_EQ(Korvani_RaceUI::PositionSuffix(0), "");
}

TEST_F(RaceUIPanels, RewardTextsSetOnlyTheWidgetsTheyName) {
    StartHudRace();
    ui().SetRewardText("1,500", "", "");
    // This call leaves the money out, and the text set by the first call must survive it.
    ui().SetRewardText("", "", "Track_Bridge");
    EXPECT_EQ(ui().rewardWidgets.rewardCurrency->text, "You won : 1,500 Cr");
    EXPECT_EQ(ui().rewardWidgets.rewardVehicle->text, "");
    EXPECT_EQ(ui().rewardWidgets.rewardTrack->text, "You Unlocked : Track_Bridge");
}

TEST_F(RaceUIPanels, PauseSettingsAndBackStopTimeAndSound) {
    StartRacing();
    ui().PauseResume();
    EXPECT_EQ(manager()._raceState, RaceState::Paused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(ui().pausePanel->activeSelf());
    ui().SettingsClick();
    EXPECT_TRUE(ui().settingsPanel->activeSelf());
    EXPECT_FALSE(ui().pausePanel->activeSelf());
    ui().SettingsClose();
    // Closing the settings goes back to the pause, not to the race, so time is still stopped and
    // the volume still 0.
    EXPECT_EQ(manager()._raceState, RaceState::Paused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
    ui().PauseResume();
    EXPECT_EQ(manager()._raceState, RaceState::Racing);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(RaceUIPanels, TheVolumeSliderStartsFromTheProfileAndStoresChanges) {
    // The preference has to be in place before the race starts, as the slider takes its first
    // value from it then.
    Prefs::SetFloat("MasterVolume", 0.4f);
    StartHudRace();
    EXPECT_FLOAT_EQ(ui().masterVolume->value(), 0.4f);
    ui().masterVolume->SetValue(0.7f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("MasterVolume"), 0.7f);
}

TEST_F(RaceUIPanels, RestartFromPauseResumesThenFadesAndReloadsTheRace) {
    StartRacing();
    const std::string scene = runtime.scenes().activeScene().name();
    // Kept only to compare addresses: the reloaded scene has the same name, so a different
    // interface object is what shows that the reload happened. It must not be dereferenced after
    // the reload.
    const Korvani_RaceUI* before = &ui();
    ui().PauseResume();
    ui().Restart();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(ui().LoadingObj->activeSelf());
    Seconds(0.9);
    EXPECT_EQ(&ui(), before);  // still fading (1 alpha per second)
    Seconds(0.3);
    EXPECT_EQ(runtime.scenes().activeScene().name(), scene);
    EXPECT_NE(&ui(), before);
}

TEST_F(RaceUIPanels, HomeFromTheFailPageFadesForOneSecondThenLoadsTheMenu) {
    runtime.scenes().Register("MainMenu", [](Scene&) {});
    StartRacing();
    EXPECT_EQ(ui().menuScene, "MainMenu") << "the title page";
    manager().KnockoutRacer(player(), true);
    ui().HomeClick();
    Seconds(0.9);
    EXPECT_NE(runtime.scenes().activeScene().name(), "MainMenu");
    Seconds(0.3);
    EXPECT_EQ(runtime.scenes().activeScene().name(), "MainMenu");
}

TEST_F(RaceUIPanels, TheResultsShowTheirPanelAndOnlyARaceThatIsNoDriftOpensALevelPage) {
    for (const RaceType type : {RaceType::Circuit, RaceType::Drift}) {
        SCOPED_TRACE(Korvani_RaceManager::RaceTypeName(type));
        StartRacing([type](Korvani_RaceManager& m) { m._raceType = type; });
        EXPECT_FALSE(ui().raceCompletePanel->activeInHierarchy());
        manager().SwitchRaceState(RaceState::Complete);
        // The table test finds raceCompletePanel unchanged right after the switch, so a frame is
        // run before it is expected to be open.
        Frame();
        EXPECT_TRUE(ui().raceCompletePanel->activeInHierarchy());
        EXPECT_EQ(ui().raceResultsPanel->activeInHierarchy(), type != RaceType::Drift);
        EXPECT_EQ(ui().driftResultsPanel->activeInHierarchy(), type == RaceType::Drift);
        // No standings are set in this test, so either page is accepted.
        const bool pageOpen = Open(ui().LvlComplagePageRef) || Open(ui().LvlFailPageRef);
        EXPECT_EQ(pageOpen, type != RaceType::Drift);
    }
}

TEST_F(RaceUIPanels, LeavingTheRaceKnocksThePlayerOut) {
    StartRacing();
    ui().PauseResume();
    ui().Exit();
    EXPECT_EQ(manager()._raceState, RaceState::KnockedOut);
    EXPECT_EQ(ui().failReasonText->text, "You Left From Race");
    EXPECT_TRUE(Open(ui().LvlFailPageRef));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(RaceUIPanels, TheNitroOfferLeadsToHelpOnTheFirstLevelAndStraightToTheCountdownLater) {
    for (const int level : {1, 2}) {
        SCOPED_TRACE(level);
        Korvani_MenuManager::LvlNo = level;
        StartHudRace([](Korvani_RaceManager& m) { m._raceState = RaceState::StartNitro; });
        EXPECT_TRUE(ui().NitroPopPanel->activeSelf());
        EXPECT_GT(ui().NitroPopPanel->transform().localPosition().y, 500);  // dropping in from above
        Seconds(0.9);
        EXPECT_NEAR(ui().NitroPopPanel->transform().localPosition().y, 0, 0.01f);
        // The level decides where closing the offer leads: to Help on level 1, where the countdown
        // waits until the player continues, and directly to the countdown on level 2.
        ui().CloseNitroPop();
        if (level == 1) {
            EXPECT_EQ(manager()._raceState, RaceState::Help);
            EXPECT_TRUE(ui().HelpPanel->activeSelf());
            EXPECT_FALSE(manager().startCountdown);
        } else {
            EXPECT_TRUE(manager().startCountdown);
            EXPECT_FALSE(ui().canvasObj->activeSelf());
        }
    }
}

TEST_F(RaceUIPanels, TheOffersTimerRingDeclinesTheOfferWhenFull) {
    // On level 1 the declined offer would open Help and startCountdown would stay false, so a
    // later level is used.
    Korvani_MenuManager::LvlNo = 3;
    StartHudRace([](Korvani_RaceManager& m) { m._raceState = RaceState::StartNitro; });
    auto* timer = ui().NitroPopPanel->GetComponent<WatchVideoPopup>();
    ASSERT_NE(timer, nullptr);
    // 0.0015 per frame: full after 667 frames.
    for (int i = 0; i < 600; ++i) Frame();
    // 600 * 0.0015 gives 0.9. The fill counts frames, not seconds, so the loops step Frame
    // directly; the 70 that follow make 670, just past the 667 needed.
    EXPECT_NEAR(timer->FillImage->fillAmount, 0.9f, 0.01f);
    EXPECT_FALSE(manager().startCountdown);
    for (int i = 0; i < 70; ++i) Frame();
    EXPECT_FALSE(timer->isFillingImg);
    EXPECT_TRUE(manager().startCountdown);
}
