/*
 * Drives the career menu the way a player does, by clicking from the garage through mode, vehicle
 * and level to the race, and checks what it stores and shows. Two things carry over between pages
 * and visits: the preferences, which hold the ladders, unlock flags and race settings, and the
 * static LvlNo and LvlReward. Tests write the preferences before they open a page, because the
 * page reads them while opening. Table tests start each case with FreshProfile so that earlier
 * cases leave nothing behind.
 */
#include <gtest/gtest.h>

#include "menus/GameModeUnlockPop.h"
#include "menus/Korvani_GameModeSelectionHandler.h"
#include "menus/Korvani_MenuManager.h"
#include "profile/ProfileKeys.h"
#include "tests/menus/MenuFixture.h"

namespace {

class Career : public MenuFixture {};

TEST_F(Career, TheUnlockRefreshReadsTheLadderOfTheSelectedMode) {
    struct Case {
        int mode;             // the mode button pressed
        // Must match the stored key letter for letter; otherwise the ladder reads as absent and
        // level 1 alone is open.
        const char* key;      // the ladder written, or none
        // A number of open levels, while trackIndex counts from 0: 9 open levels select index 8.
        int count;
        int expectedIndex;    // trackIndex afterwards
    };
    const Case cases[] = {
        {0, nullptr, 0, 0},                                   // absent: level 1 open
        {0, "LevelsUnlcoked_Circuit", 9, 8},
        {1, "LevelsUnlcoked_LapKnockOut", 30, 29},
        {2, "LevelsUnlcoked_CheckPoints", 4, 3},
        {2, "LevelsUnlcoked_Circuit", 7, 0},                  // another mode's ladder does not count
    };
    for (const Case& c : cases) {
        // A std::string must not be built from a null pointer, so the case without a ladder gets a
        // word of its own.
        SCOPED_TRACE(std::string(c.key ? c.key : "absent") + " " + std::to_string(c.count));
        FreshProfile();
        if (c.key) Prefs::SetInt(c.key, c.count);
        ToVehiclePage(c.mode);
        EXPECT_EQ(menu().trackIndex, c.expectedIndex);
        // The levels up to the selected one are open and all later ones locked, so the newest open
        // level is the one selected.
        for (int j = 0; j < 30; ++j)
            ASSERT_EQ(menu().menuTracks[static_cast<size_t>(j)].unlocked, j <= c.expectedIndex) << "level " << j + 1;
    }
}

TEST_F(Career, AModeButtonSetsTheRaceTypeRunsTheAdvertsAndOpensTheVehiclePage) {
    const RaceType expected[] = {RaceType::Circuit, RaceType::LapKnockout, RaceType::Checkpoints};
    for (int t = 0; t < 3; ++t) {
        OpenGarage();
        // Set to true first, so that the false below proves that the click cleared it.
        menu().IsCarRotatedWithDrag = true;
        Click(modeButtons[static_cast<size_t>(t)]);
        EXPECT_EQ(menu()._raceType, expected[t]);
        EXPECT_EQ(ads->lastPage, AdManager::PageType::Upgrade);
        EXPECT_EQ(menu().state, State::VehicleSelect);
        EXPECT_FALSE(menu().IsCarRotatedWithDrag);
    }
    // The last round of the loop left Checkpoints selected, and an index outside the three modes
    // must not change that.
    menu().GameModeClick(7);  // no such mode: the race type stays
    EXPECT_EQ(menu()._raceType, RaceType::Checkpoints);
}

// Played through a card's play button; the race scene is held back so the hand-over can be read.
TEST_F(Career, SelectLevelHandsOverThePreferencesOfTheModeAndLevel) {
    struct Case {
        int mode, level;
        int opponents;  // −1: not written
        const char* raceType;
    };
    // Circuit and Checkpoints take the opponents from the level itself: level 7 has 1 + 7 mod 4 =
    // 4. LapKnockout goes by bands instead: 2 up to level 10, 3 up to level 20, 4 up to level 30.
    // The rows sit on the edges of the bands, where the two rules differ: level 10 would have 3 by
    // its own count, but gets 2.
    const Case cases[] = {
        {0, 1, 2, "Circuit"},       // the level's own aiCount: 1 + level mod 4
        {2, 7, 4, "Checkpoints"},
        {1, 1, 2, "LapKnockout"},   {1, 10, 2, "LapKnockout"}, {1, 11, 3, "LapKnockout"},
        {1, 20, 3, "LapKnockout"},  {1, 21, 4, "LapKnockout"}, {1, 30, 4, "LapKnockout"},
    };
    const char* difficulty[] = {"Easy", "Medium", "Hard"};  // by level mod 3 in the fixture
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.raceType) + " level " + std::to_string(c.level));
        FreshProfile();
        // Written before the vehicle page opens, so that the vehicle picked below counts as owned
        // and can be selected.
        Prefs::SetInt(ProfileKeys::CarsUnlocked(2), 1);
        ToVehiclePage(c.mode);
        Click(menu().UpgradeNextBtn);  // Tuk
        Click(menu().selectVehicleButton);
        Click(playButtons[static_cast<size_t>(c.level - 1)]);
        menu().async->allowSceneActivation = false;

        EXPECT_EQ(menu().state, State::Loading);
        EXPECT_TRUE(Shown(menu().loadingPanel));
        EXPECT_FALSE(Shown(menu().trackSelectPanel));
        EXPECT_EQ(Prefs::GetInt(ProfileKeys::Opponents, -1), c.opponents);
        // Level 7 as an example: 2 + 7 mod 3 = 3 laps, difficulty 7 mod 3 = 1, which is Medium,
        // and a reward of 100 * 7 + 100 = 800.
        EXPECT_EQ(Prefs::GetInt(ProfileKeys::Laps), 2 + c.level % 3);
        EXPECT_EQ(Prefs::GetString(ProfileKeys::PlayerVehicle), "TukRickshaw");
        EXPECT_EQ(Prefs::GetString(ProfileKeys::RaceType), c.raceType);
        EXPECT_EQ(Prefs::GetString(ProfileKeys::AiDifficulty), difficulty[c.level % 3]);
        EXPECT_EQ(Menu::LvlNo, c.level);
        EXPECT_EQ(Menu::LvlReward, 100 * c.level + 100);
        EXPECT_EQ(menu().trackIndex, c.level - 1);
    }
}

TEST_F(Career, TheRaceSceneLoadsBehindTheLoadingBar) {
    ToLevelPage();
    Click(playButtons[0]);
    float lastFill = 0;
    // Ends as soon as the race scene is active, because the loading bar read in the loop belongs
    // to the menu scene. The limit of ten frames turns a load that does not finish into a failure
    // below instead of an endless loop.
    for (int frame = 0; frame < 10 && ActiveScene() == "CarMenu"; ++frame) {
        EXPECT_GE(menu().loadingBar->fillAmount, lastFill);
        lastFill = menu().loadingBar->fillAmount;
        Frame();
    }
    EXPECT_EQ(ActiveScene(), "TestRace");
}

TEST_F(Career, TheQuickRaceWritesTheTracksOwnSettingsAndKeepsTheLevel) {
    // Values that differ from those of level 1, which would be 1 and 200, so that an overwrite by
    // Play would show.
    Menu::LvlNo = 4;
    Menu::LvlReward = 500;
    ToLevelPage();
    menu().AdjustRaceType(+1);  // LapKnockout
    menu().AdjustRaceType(+1);  // TimeTrial
    // Starts the race directly and not through a level card. It writes the track's settings to the
    // preferences but leaves the level number and reward alone.
    menu().Play();
    menu().async->allowSceneActivation = false;
    EXPECT_EQ(Prefs::GetString(ProfileKeys::RaceType), "TimeTrial");
    EXPECT_EQ(Prefs::GetInt(ProfileKeys::Opponents), 2);  // level 1: 1 + 1 mod 4
    EXPECT_EQ(Menu::LvlNo, 4);
    EXPECT_EQ(Menu::LvlReward, 500);
}

TEST_F(Career, TheAdjustersClampTheSelectedTrack) {
    ToLevelPage();
    Menu& m = menu();
    Menu::MenuTrack& track = m.menuTracks[0];
    // Ten steps are more than there are race types. The index stops at the last one, 7, and does
    // not wrap round to the first.
    for (int i = 0; i < 10; ++i) m.AdjustRaceType(+1);
    EXPECT_EQ(m.raceTypeIndex, 7);
    EXPECT_EQ(track.raceType, RaceType::Drift);
    EXPECT_EQ(TextOf(m.raceType), "Drift");
    for (int i = 0; i < 10; ++i) m.AdjustRaceType(-1);
    EXPECT_EQ(track.raceType, RaceType::Circuit);

    // Level 1 starts with 3 laps, so five steps down would pass zero; the count stops at 1.
    // Opponents, in contrast, may go down to 0.
    for (int i = 0; i < 5; ++i) m.AdjustLaps(-1);
    EXPECT_EQ(track.laps, 1);
    EXPECT_EQ(TextOf(m.lapCount), "1");
    for (int i = 0; i < 9; ++i) m.AdjustAiCount(+1);
    EXPECT_EQ(track.aiCount, m.maxOpponents);
    for (int i = 0; i < 9; ++i) m.AdjustAiCount(-1);
    EXPECT_EQ(track.aiCount, 0);

    // The fixture gives level 1 Medium, yet one step back lands on Custom, so the steps do not
    // count from the track's own difficulty. From there each step up moves one place, and the last
    // one stays on Hard.
    const Menu::AiDifficulty order[] = {Menu::AiDifficulty::Custom, Menu::AiDifficulty::Easy,
                                        Menu::AiDifficulty::Medium, Menu::AiDifficulty::Hard,
                                        Menu::AiDifficulty::Hard};
    m.AdjustAiDifficulty(-1);
    EXPECT_EQ(track.aiDifficulty, order[0]);
    for (int i = 1; i < 5; ++i) {
        m.AdjustAiDifficulty(+1);
        EXPECT_EQ(track.aiDifficulty, order[i]);
    }
    EXPECT_EQ(TextOf(m.aiDifficulty), "Hard");
}

// ---------------------------------------------------------------------------------------------
// The level page and its cards

TEST_F(Career, AFreshLadderShowsLevelOneWithItsPrizeAndNoTime) {
    ToLevelPage();
    Korvani_LvlSelectionHandler& page = *Korvani_LvlSelectionHandler::Instance;
    EXPECT_EQ(page.SelectedLvlIndex, 0);
    // The count of open levels is 1 even though no ladder has been written, while the selected
    // index counts from 0.
    EXPECT_EQ(page.UnlockedLevelsCount, 1);
    LevelData& one = Card(1);
    EXPECT_EQ(TextOf(one.LvlTxt), "Level 1");
    EXPECT_EQ(TextOf(one.RewardValueTxt), "$200");
    EXPECT_EQ(TextOf(one.BestTimeTxt), "--:--:--");
    EXPECT_EQ(TextOf(one.LapsCountTxt), "3");
    EXPECT_FALSE(Shown(one.LockObj));
    EXPECT_TRUE(Shown(Card(2).LockObj));
    EXPECT_EQ(TextOf(menu().menuState), "TRACK SELECT");
    EXPECT_EQ(TextOf(menu().bestTime), "--:--:--");
    EXPECT_EQ(TextOf(menu().trackName), "Track 1");
}

TEST_F(Career, CardsNameTheModeAsThePlayerKnowsItAndShowItsBestTimes) {
    // Best times are kept per race type and level, so this one may appear on the second card of a
    // single mode and nowhere else.
    Prefs::SetString(ProfileKeys::BestTime("Checkpoints", 2), "01:02:03");
    // The names shown differ from the race types: LapKnockout reads "Elimination" and Checkpoints
    // reads "Time Trial". The last is not RaceType::TimeTrial, which is why the time above is
    // stored under "Checkpoints".
    const char* names[] = {"Circuit", "Elimination", "Time Trial"};
    for (int mode = 0; mode < 3; ++mode) {
        ToLevelPage(mode);
        EXPECT_EQ(TextOf(Card(1).RaceTypeTxt), names[mode]);
        EXPECT_EQ(TextOf(Card(2).BestTimeTxt), mode == 2 ? "01:02:03" : "--:--:--");
    }
}

TEST_F(Career, ACardsPictureIsItsLevelNumberModuloThePictureCount) {
    ToLevelPage();
    // The remainder picks the picture counting from 0: 1 mod 3 = 1 gives the second, 12, and 3 mod
    // 3 = 0 gives the first, 11.
    const int expected[][2] = {{1, 12}, {2, 13}, {3, 11}, {6, 11}, {7, 12}};  // three pictures 11, 12, 13
    for (const auto& e : expected) {
        Card(e[0]).Refresh();
        EXPECT_EQ(Card(e[0]).LvlImg->sprite.texture, e[1]) << "level " << e[0];
    }
}

TEST_F(Career, TheStripAndTheSelectedCardFollowTheLadder) {
    Prefs::SetInt(ProfileKeys::LevelsUnlcoked_Circuit, 9);
    ToLevelPage();
    Korvani_LvlSelectionHandler& page = *Korvani_LvlSelectionHandler::Instance;
    EXPECT_FLOAT_EQ(page.Content->transform().localPosition().x, -2000);
    EXPECT_EQ(page.SelectedLvlIndex, 8);
    // The cards slide into place over time, so their positions are read after a second has passed.
    // The selected card then stands at 0 and its neighbours 1200 to either side.
    Seconds(1);
    EXPECT_NEAR(page.AllLevels[8]->transform().localPosition().x, 0, 1e-3f);
    EXPECT_FLOAT_EQ(page.AllLevels[7]->transform().localPosition().x, -1200);
    EXPECT_FLOAT_EQ(page.AllLevels[9]->transform().localPosition().x, 1200);
    EXPECT_FLOAT_EQ(Card(9).DownImg->fillAmount, 1);

    // Browsing is not limited to open levels: the index moves from 8 to 9, and the page shows the
    // lock and a price there.
    Click(menu().LvlSelectionNextBtn);  // onto a locked level
    EXPECT_EQ(menu().trackIndex, 9);
    EXPECT_EQ(page.SelectedLvlIndex, 9);
    Seconds(1);
    EXPECT_NEAR(page.AllLevels[9]->transform().localPosition().x, 0, 1e-3f);
    EXPECT_NEAR(page.AllLevels[8]->transform().localPosition().x, -1200, 1e-3f);
    // Card counts levels from 1 and AllLevels from 0, so this is the card at AllLevels[9].
    EXPECT_TRUE(Shown(Card(10).LockObj));
    EXPECT_EQ(TextOf(menu().itemPrice), "10,000");

    Click(menu().LvlSelectionPrevBtn);
    Seconds(1);
    EXPECT_NEAR(page.AllLevels[8]->transform().localPosition().x, 0, 1e-3f);
    EXPECT_NEAR(page.AllLevels[9]->transform().localPosition().x, 1200, 1e-3f);
}

TEST_F(Career, ALockCoverOnlyPlaysTheButtonSound) {
    ToLevelPage();
    // The result is dropped on purpose: a sound left over from opening the page must not count as
    // the answer to the click below.
    ButtonSounded(*sound);
    Click(lockButtons[4]);
    EXPECT_TRUE(ButtonSounded(*sound));
    EXPECT_EQ(menu().state, State::TrackSelect);
}

// ---------------------------------------------------------------------------------------------
// Mode locks

TEST_F(Career, AModeOpensWithItsPopUpWhenALadderReachesThreeAndFive) {
    struct Case {
        const char* key;
        int count;
        bool timeTrial, elimination;
        const char* news;  // the pop-up content shown, or none
    };
    // Any of the three ladders can open a mode; three levels open the time trial and five the
    // elimination. A count of 5 passes both marks in the same check, so both flags are set but one
    // pop-up content remains.
    const Case cases[] = {
        {"LevelsUnlcoked_Circuit", 2, false, false, nullptr},
        {"LevelsUnlcoked_Circuit", 3, true, false, "TimeTrialNews"},
        {"LevelsUnlcoked_CheckPoints", 4, true, false, "TimeTrialNews"},
        {"LevelsUnlcoked_LapKnockOut", 5, true, true, "EliminationNews"},  // the second opening replaces the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.count));
        FreshProfile();
        Prefs::SetInt(c.key, c.count);
        OpenGarage();
        Korvani_GameModeSelectionHandler& modes = *Korvani_GameModeSelectionHandler::Instance;
        GameModeUnlockPop& pop = *GameModeUnlockPop::Instance;
        // The lock still shows here even where the ladder is long enough, because it goes away
        // with the delayed check.
        EXPECT_TRUE(Shown(modes.TimeTrialLockObj));
        Seconds(0.9);
        EXPECT_FALSE(pop.gameObject().activeSelf());  // the check waits a second
        // 0.9 + 0.2 = 1.1 seconds, just past the one-second wait, so the two readings stand on
        // either side of the check.
        Seconds(0.2);
        EXPECT_EQ(Prefs::GetInt(ProfileKeys::TimeTrialUnlocked), c.timeTrial ? 1 : 0);
        EXPECT_EQ(Prefs::GetInt(ProfileKeys::ElimiationUnlocked), c.elimination ? 1 : 0);
        EXPECT_EQ(Shown(modes.TimeTrialLockObj), !c.timeTrial);
        EXPECT_EQ(Shown(modes.TimeTrialModeUnlockTxt), !c.timeTrial);
        EXPECT_EQ(Shown(modes.EliminationLockObj), !c.elimination);
        EXPECT_EQ(pop.gameObject().activeSelf(), c.news != nullptr);
        if (c.news) {
            EXPECT_EQ(Shown(pop.TimeTrialModePop), std::string(c.news) == "TimeTrialNews");
            EXPECT_EQ(Shown(pop.EliminationModePop), std::string(c.news) == "EliminationNews");
        }
    }
}

TEST_F(Career, AnOpenedModeStaysOpenWithoutAPopUpOnTheNextVisit) {
    Prefs::SetInt(ProfileKeys::LevelsUnlcoked_Circuit, 3);
    OpenGarage();
    // Lets the delayed check run, which stores the unlock and opens the pop-up that is closed
    // next.
    Seconds(1.1);
    Click(GameModeUnlockPop::Instance->CloseBtn);
    EXPECT_FALSE(GameModeUnlockPop::Instance->gameObject().activeSelf());

    OpenGarage();  // the next visit
    Korvani_GameModeSelectionHandler& modes = *Korvani_GameModeSelectionHandler::Instance;
    // Read without waiting: the stored flag removes the lock as the page opens, before the delayed
    // check. Elimination stays locked, since a ladder of 3 is below its 5.
    EXPECT_FALSE(Shown(modes.TimeTrialLockObj));
    EXPECT_FALSE(Shown(modes.TimeTrialModeUnlockTxt));
    EXPECT_TRUE(Shown(modes.EliminationLockObj));
    // Waits past the check once more, since a repeated pop-up would not appear before that.
    Seconds(1.1);
    EXPECT_FALSE(GameModeUnlockPop::Instance->gameObject().activeSelf());
}

}  // namespace
