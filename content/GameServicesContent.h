#pragma once
#include <array>
#include <utility>
#include <vector>

// The game-services account of this build: its leaderboard, its ten achievements in the order of
// the levels that unlock them, and the local board's other players.
class GameServicesContent {
public:
    struct Achievement {
        const char* id;
        const char* title;
        const char* description;
    };

    static constexpr const char* kLeaderboardId = "rr.leaderboard.total_score";
    // Same index as kAchievements: the levels and the identifiers are configured together.
    static constexpr std::array<int, 10> kUnlockAchievementsInLvls{1, 3, 5, 8, 10, 13, 16, 20, 25, 30};
    static const std::array<Achievement, 10> kAchievements;
    // Names and best scores of the board's other racers.
    static std::vector<std::pair<const char*, long long>> OtherPlayers();
};
