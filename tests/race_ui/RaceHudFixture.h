#pragma once
#include "platform/core/Scene.h"
#include "race/RaceHandOver.h"
#include "race/RankManager.h"
#include "scenes/RaceHudBuilder.h"
#include "tests/race/RaceFixture.h"

// A race scene as the game builds it, with the race screens laid out by RaceHudBuilder.
class RaceHudFixture : public RaceFixture {
protected:
    using RaceType = Korvani_RaceManager::RaceType;
    using RaceState = Korvani_RaceManager::RaceState;

    // The HUD tests race career level 1 (its help page, its unlock).
    RaceHudFixture() { RaceHandOver::LvlNo = 1; }

    void StartHudRace(std::function<void(Korvani_RaceManager&)> configure = {}, TestOval::Layout layout = {}) {
        layout.screenStandIns = false;  // the real screens instead
        StartRace(
            [this, configure](Korvani_RaceManager& m) {
                controls = RaceHudBuilder::Build(*m.gameObject().scene(), *race.screen);
                if (configure) configure(m);
            },
            layout);
    }
    // A race under way, past its countdown.
    void StartRacing(std::function<void(Korvani_RaceManager&)> configure = {}, TestOval::Layout layout = {}) {
        StartHudRace(std::move(configure), layout);
        if (manager()._raceType == RaceType::TimeTrial) {
            manager().StartRace();  // a time trial has no countdown
            Frame();
        } else {
            manager().Countdown(0);
            Seconds(8.2);
        }
        ASSERT_TRUE(manager().raceStarted);
    }
    // Standings as the sort would leave them, best first; the live sort is held so they stay.
    void SetStandings(const std::vector<Statistics*>& order) {
        RankManager& ranks = *RankManager::instance;
        ranks.SetEnabled(false);
        ranks.CancelInvoke();
        for (size_t i = 0; i < order.size(); ++i) {
            ranks.racerRanks[i].racer = &order[i]->gameObject();
            order[i]->rank = static_cast<int>(i) + 1;
        }
    }
    // The player first, then the opponents.
    std::vector<Statistics*> PlayerThenOpponents() {
        std::vector<Statistics*> order{player()};
        for (Statistics* r : opponents()) order.push_back(r);
        return order;
    }

    RaceHudBuilder::Controls controls;
};
