#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "race/Korvani_RaceManager.h"
#include "race/Statistics.h"
#include "scenes/RelayControls.h"
#include "vehicles/Autopilot.h"
#include "vehicles/Car_Controller.h"

// The race of `race` won by the player's rickshaw, for tests of what comes after: the rickshaw's
// controls handed to the autopilot and, once the race is on, the computer racers held on the
// grid (the pages are under test, not the racing). `frame` runs one frame; at most ten minutes
// of game time. Call it once the pages before the start have been passed.
inline void WinByAutopilot(Scene& race, const std::function<void()>& frame) {
    Object* player = race.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    for (RelayControls* controls : race.FindObjectsOfType<RelayControls>()) controls->SetEnabled(false);
    player->AddComponent<Autopilot>();
    Korvani_RaceManager& manager = *Korvani_RaceManager::instance;
    for (int i = 0; i < 1000 && !manager.raceStarted; ++i) frame();
    ASSERT_TRUE(manager.raceStarted);
    for (Car_Controller* car : race.FindObjectsOfType<Car_Controller>()) car->controllable = false;
    for (int i = 0; i < 30000 && manager._raceState != Korvani_RaceManager::RaceState::Complete; ++i) frame();
    ASSERT_EQ(manager._raceState, Korvani_RaceManager::RaceState::Complete);
    ASSERT_EQ(player->GetComponent<Statistics>()->rank, 1) << "the rickshaw won";
}
