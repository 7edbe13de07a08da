#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdk/GameServices.h"

struct sqlite3;

// A local game-services account that behaves like a real one from the game's side. What the
// player reports is kept in two tables of its own in the profile database: "leaderboard" (every
// reported score, by board and player name) and "achievements" (progress by identifier), written
// with one statement each as they arrive. A table whose layout is not ours or whose rows cannot
// be read is renamed "<table>_damaged_YYYYMMDD-HHMMSS", kept for inspection, and a fresh one made;
// a database that cannot be used at all leaves the account in memory for the run. Both are logged.
//
// The other players of a board live on a real service's server; here the game gives them with
// SetOtherPlayers. Sign-in succeeds unless acceptSignIn is false. Single-threaded.
class StandInGameServices : public GameServices {
public:
    // database: the profile database file; empty keeps everything in memory for this run.
    explicit StandInGameServices(const std::filesystem::path& database = {});
    ~StandInGameServices() override;
    StandInGameServices(const StandInGameServices&) = delete;
    StandInGameServices& operator=(const StandInGameServices&) = delete;

    void Authenticate(bool interactive, ResultCallback done, Trackable* owner = nullptr) override;
    bool IsAuthenticated() const override { return authenticated_; }
    void ReportScore(std::string_view leaderboardId, long long score, ResultCallback done,
                     Trackable* owner = nullptr) override;
    void ReportProgress(std::string_view achievementId, double progress, ResultCallback done,
                        Trackable* owner = nullptr) override;
    std::vector<Score> LoadScores(std::string_view leaderboardId) const override;
    std::vector<Achievement> LoadAchievements() const override;
    void Pump() override;

    // --- settings (the game's data and tests) ---
    bool acceptSignIn = true;           // false: every sign-in is refused
    std::string playerName = "Player";  // the signed-in account's display name
    void SetOtherPlayers(std::string leaderboardId, std::vector<std::pair<std::string, long long>> players);

    // --- what was asked (tests) ---
    int interactiveSignIns() const { return interactiveSignIns_; }
    int silentSignIns() const { return silentSignIns_; }
    // Score and progress reports asked for, kept or not.
    int reportsReceived() const { return reportsReceived_; }
    // False when running from memory (no database given, or it could not be used).
    bool persistent() const { return persistent_; }

private:
    struct Due {
        std::function<void()> call;
        bool hasOwner = false;
        Ref<Trackable> owner;
    };
    void Later(ResultCallback done, bool success, Trackable* owner);
    bool OpenDatabase(const std::filesystem::path& database);
    bool PrepareTables();
    // Makes `table` usable: created when missing, kept aside and made afresh when damaged.
    bool EnsureTable(const char* table, const std::vector<std::string>& columns, const char* create,
                     const char* badRows);
    bool MoveTableAside(const char* table, const std::string& reason);

    sqlite3* db_ = nullptr;
    std::string file_;
    bool persistent_ = false;
    bool authenticated_ = false;
    int interactiveSignIns_ = 0, silentSignIns_ = 0, reportsReceived_ = 0;
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, long long>>>> others_;
    std::vector<Due> due_;
};
