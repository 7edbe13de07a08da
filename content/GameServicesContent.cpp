/*
 * Fixed tables for the game services: achievements in rising order of career level, from 1 to 30,
 * and other players' scores, highest first.
 */
#include "content/GameServicesContent.h"

// The size is part of the type: an eleventh row won't compile until it is raised here and in the
// class.
const std::array<GameServicesContent::Achievement, 10> GameServicesContent::kAchievements{{
    {"rr.achievement.first_fare", "FIRST FARE", "Complete career level 1"},
    {"rr.achievement.three_wheeler", "THREE WHEELER", "Complete career level 3"},
    {"rr.achievement.rush_hour", "RUSH HOUR", "Complete career level 5"},
    {"rr.achievement.market_run", "MARKET RUN", "Complete career level 8"},
    {"rr.achievement.top_ten", "TOP TEN", "Complete career level 10"},
    {"rr.achievement.lucky_thirteen", "LUCKY THIRTEEN", "Complete career level 13"},
    {"rr.achievement.horn_blower", "HORN BLOWER", "Complete career level 16"},
    {"rr.achievement.town_hero", "TOWN HERO", "Complete career level 20"},
    {"rr.achievement.nitro_king", "NITRO KING", "Complete career level 25"},
    {"rr.achievement.rally_legend", "RALLY LEGEND", "Complete all 30 career levels"},
}};

// Built anew on each call; the names are string literals, so they outlive the returned list.
std::vector<std::pair<const char*, long long>> GameServicesContent::OtherPlayers() {
    return {{"Asha", 5200}, {"Bittu", 3400}, {"Chotu", 2100}, {"Deepa", 1200}, {"Farhan", 600}, {"Gopal", 150}};
}
