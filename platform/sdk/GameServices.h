#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"

// A game-services account as the game sees it: the player signs in, reports scores to
// leaderboards and progress on achievements, and the game reads both back for its pages.
// Every callback runs on the main thread from a later Pump, never from inside the call that asked
// for it; with an owner, a callback is skipped once the owner has been destroyed.
class GameServices {
public:
    using ResultCallback = std::function<void(bool success)>;

    // One row of a leaderboard, best first: rank 1 is the top score.
    struct Score {
        int rank = 0;
        std::string name;
        long long value = 0;
        bool isPlayer = false;  // the signed-in player's own best
    };
    // An achievement's progress, 0 to 100; completed at 100.
    struct Achievement {
        std::string id;
        double progress = 0;
        bool completed = false;
    };

    virtual ~GameServices() = default;

    // Signs the player in: interactive may show the account's sign-in page, silent never shows
    // anything and only works for a player who can be signed in without asking.
    virtual void Authenticate(bool interactive, ResultCallback done, Trackable* owner = nullptr) = 0;
    virtual bool IsAuthenticated() const = 0;
    // Both report done(false), and keep nothing, while the player is signed out.
    virtual void ReportScore(std::string_view leaderboardId, long long score, ResultCallback done,
                             Trackable* owner = nullptr) = 0;
    // Progress only grows: a lower report than the one kept changes nothing.
    virtual void ReportProgress(std::string_view achievementId, double progress, ResultCallback done,
                                Trackable* owner = nullptr) = 0;
    // The board's rows, best first, each player once with their best score.
    virtual std::vector<Score> LoadScores(std::string_view leaderboardId) const = 0;
    // Every achievement with reported progress.
    virtual std::vector<Achievement> LoadAchievements() const = 0;

    // Delivers the callbacks that are due (the engine calls this once a frame).
    virtual void Pump() = 0;
};
