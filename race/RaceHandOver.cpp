/*
 * Defines the level values shared across scene loads and registers all three with StaticDefaults.
 */
#include "race/RaceHandOver.h"

#include "platform/core/StaticDefaults.h"

int RaceHandOver::LvlNo = 0;
int RaceHandOver::LvlReward = 0;
int RaceHandOver::TotalLvls = 30;

namespace {
[[maybe_unused]] const bool kRemembered =
    StaticDefaults::Remember(RaceHandOver::LvlNo, RaceHandOver::LvlReward, RaceHandOver::TotalLvls);
}  // namespace
