/*
 * Plays a game-services account on the local machine: reports become rows in two SQLite tables,
 * and the load methods read them back, with the player's best score merged into rivals held in
 * memory. The constructor settles the storage once, the given file or a memory database, and
 * leaves db_ null when neither works. Requests do their work at once but queue the answer in due_
 * until Pump. Reports are stored only while signed in, so Authenticate has to come first; loading
 * needs no sign-in.
 */
#include "platform/sdk/StandInGameServices.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "platform/core/KeptAside.h"
#include "platform/core/Log.h"

namespace {
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// Gives an empty Statement when the SQL does not compile, so callers test it before stepping.
Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) statement = nullptr;
    return Statement(statement, &sqlite3_finalize);
}

// SQLITE_TRANSIENT makes SQLite copy the text, so a temporary or a view without a closing zero can
// be passed.
void Bind(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// The text is fetched before its byte count, since the conversion to text can change the size.
// NULL reads as an empty string.
std::string Column(sqlite3_stmt* statement, int index) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, index))) : std::string();
}

constexpr const char* kCreateLeaderboard =
    "CREATE TABLE leaderboard (board TEXT NOT NULL, name TEXT NOT NULL, score INTEGER NOT NULL)";
// SQLite can keep a value of another type than the column declares, so matching column names alone
// do not prove the rows usable.
constexpr const char* kBadLeaderboardRows =
    "SELECT count(*) FROM leaderboard WHERE typeof(board) != 'text' OR typeof(name) != 'text' OR "
    "typeof(score) != 'integer'";
constexpr const char* kCreateAchievements =
    "CREATE TABLE achievements (id TEXT PRIMARY KEY NOT NULL, progress REAL NOT NULL)";
// Whole numbers pass too, because sqlite3_column_double converts them on reading.
constexpr const char* kBadAchievementRows =
    "SELECT count(*) FROM achievements WHERE typeof(id) != 'text' OR typeof(progress) NOT IN ('real', 'integer')";
}  // namespace

StandInGameServices::StandInGameServices(const std::filesystem::path& database) {
    if (!database.empty() && OpenDatabase(database) && PrepareTables()) {
        persistent_ = true;
        return;
    }
    // A failed open usually still leaves a handle that must be closed. With an empty path db_ is
    // null here and no warning is due.
    if (db_) {
        Log::Warning("Game services: cannot use " + file_ + "; scores and achievements are kept for this run only");
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    // The same tables in memory: one code path whether or not the profile is saved.
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK || !PrepareTables()) {
        Log::Warning("Game services: no storage at all; scores and achievements are not kept");
        // From here on reports answer false and LoadScores lists only the other players.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

// Closing a null handle does nothing, so no test is needed. Answers still queued are dropped
// without being called.
StandInGameServices::~StandInGameServices() { sqlite3_close_v2(db_); }

bool StandInGameServices::OpenDatabase(const std::filesystem::path& database) {
    file_ = database.string();
    // Without SQLITE_OPEN_CREATE a missing file is an error, so the profile database must exist
    // before this object is built; otherwise the account runs from memory.
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return false;
    sqlite3_extended_result_codes(db_, 1);
    // A statement that meets a lock retries for about two seconds before it fails, and the caller
    // waits with it.
    sqlite3_busy_timeout(db_, 2000);  // the profile's own connection writes to the same file
    return true;
}

bool StandInGameServices::PrepareTables() {
    return EnsureTable("leaderboard", {"board", "name", "score"}, kCreateLeaderboard, kBadLeaderboardRows) &&
           EnsureTable("achievements", {"id", "progress"}, kCreateAchievements, kBadAchievementRows);
}

// No columns found means that the table is missing; the exact names in the exact order, with no
// bad rows, mean that it is used as it stands; anything else is moved aside. The missing and the
// moved case both end at the CREATE.
bool StandInGameServices::EnsureTable(const char* table, const std::vector<std::string>& columns, const char* create,
                                      const char* badRows) {
    Statement info = Prepare(db_, "SELECT name FROM pragma_table_info(?1) ORDER BY cid");
    if (!info) return false;
    Bind(info.get(), 1, table);
    std::vector<std::string> found;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) found.push_back(Column(info.get(), 0));
    info.reset();
    if (rc != SQLITE_DONE) {
        if (!MoveTableAside(table, sqlite3_errmsg(db_))) return false;
        // A partly read column list must not reach the layout check: the table has just been
        // renamed, and only the CREATE remains.
        found.clear();
    }
    if (!found.empty()) {
        std::string reason;
        if (found != columns) {
            reason = "its layout is not ours";
        } else {
            // A count yields one row even for an empty table, so any other result means that the
            // query failed. An empty table counts 0 and is accepted.
            Statement check = Prepare(db_, badRows);
            const int step = check ? sqlite3_step(check.get()) : SQLITE_ERROR;
            if (step != SQLITE_ROW) reason = std::string("its rows cannot be read: ") + sqlite3_errmsg(db_);
            else if (sqlite3_column_int64(check.get(), 0) > 0) reason = "some of its rows are not scores";
        }
        if (reason.empty()) return true;
        if (!MoveTableAside(table, reason)) return false;
    }
    return sqlite3_exec(db_, create, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool StandInGameServices::MoveTableAside(const char* table, const std::string& reason) {
    // The new name is made of the table's own name and the time, never of anything read.
    const std::string base = std::string(table) + "_damaged_" + KeptAside::Stamp();
    std::string aside = base;
    Statement exists = Prepare(db_, "SELECT count(*) FROM sqlite_schema WHERE name = ?1");
    // Tries the base name, then base-2, base-3 and so on, as two moves within one second share a
    // stamp. If the lookup itself fails, the current name is tried and the rename decides.
    for (int n = 2; exists; ++n) {
        sqlite3_reset(exists.get());
        Bind(exists.get(), 1, aside);
        if (sqlite3_step(exists.get()) != SQLITE_ROW || sqlite3_column_int(exists.get(), 0) == 0) break;
        aside = base + "-" + std::to_string(n);
    }
    exists.reset();
    // A table name cannot be a bound parameter, and the hyphens in this one require the quotes.
    const std::string rename = "ALTER TABLE \"" + std::string(table) + "\" RENAME TO \"" + aside + "\"";
    if (sqlite3_exec(db_, rename.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::Warning("Game services: the " + std::string(table) + " table of " + file_ + " is damaged (" + reason +
                     ") and could not be kept aside (" + sqlite3_errmsg(db_) + ")");
        return false;
    }
    Log::Warning("Game services: the " + std::string(table) + " table of " + file_ + " was damaged (" + reason +
                 "); kept it as " + aside + " and started a fresh one");
    return true;
}

// hasOwner is stored beside the Ref because an empty Ref alone could mean either no owner or one
// that has gone.
void StandInGameServices::Later(ResultCallback done, bool success, Trackable* owner) {
    if (!done) return;
    due_.push_back({[done = std::move(done), success] { done(success); }, owner != nullptr, Ref<Trackable>(owner)});
}

void StandInGameServices::Pump() {
    // Callbacks may ask again: whatever they queue runs at the next Pump.
    std::vector<Due> due;
    due.swap(due_);
    // The owner is tested just before its call, so one destroyed by an earlier callback of the
    // same batch is noticed.
    for (Due& d : due)
        if (!d.hasOwner || d.owner) d.call();
}

void StandInGameServices::Authenticate(bool interactive, ResultCallback done, Trackable* owner) {
    ++(interactive ? interactiveSignIns_ : silentSignIns_);
    // Takes effect before the answer arrives, so a report made right after this call is already
    // judged by it. A refused attempt also ends an earlier sign-in.
    authenticated_ = acceptSignIn;
    Later(std::move(done), authenticated_, owner);
}

// Adds a row per report, lower scores and repeats included; LoadScores picks the highest. A report
// while signed out answers false without a warning.
void StandInGameServices::ReportScore(std::string_view leaderboardId, long long score, ResultCallback done,
                                      Trackable* owner) {
    ++reportsReceived_;
    bool kept = false;
    if (authenticated_ && db_) {
        Statement insert = Prepare(db_, "INSERT INTO leaderboard (board, name, score) VALUES (?1, ?2, ?3)");
        if (insert) {
            Bind(insert.get(), 1, leaderboardId);
            Bind(insert.get(), 2, playerName);
            sqlite3_bind_int64(insert.get(), 3, score);
            kept = sqlite3_step(insert.get()) == SQLITE_DONE;
        }
        if (!kept) Log::Warning(std::string("Game services: could not keep a score (") + sqlite3_errmsg(db_) + ")");
    }
    Later(std::move(done), kept, owner);
}

void StandInGameServices::ReportProgress(std::string_view achievementId, double progress, ResultCallback done,
                                         Trackable* owner) {
    ++reportsReceived_;
    bool kept = false;
    // NaN would pass through std::clamp unchanged and be bound as NULL, which the column refuses.
    if (authenticated_ && db_ && std::isfinite(progress)) {
        // Stored progress never goes down: with 60 kept, a report of 40 leaves 60 and still
        // answers true, while 150 is clamped and stores 100.
        Statement upsert = Prepare(db_,
                                   "INSERT INTO achievements (id, progress) VALUES (?1, ?2) "
                                   "ON CONFLICT (id) DO UPDATE SET progress = max(progress, excluded.progress)");
        if (upsert) {
            Bind(upsert.get(), 1, achievementId);
            sqlite3_bind_double(upsert.get(), 2, std::clamp(progress, 0.0, 100.0));
            kept = sqlite3_step(upsert.get()) == SQLITE_DONE;
        }
        if (!kept) Log::Warning(std::string("Game services: could not keep progress (") + sqlite3_errmsg(db_) + ")");
    }
    Later(std::move(done), kept, owner);
}

// Replaces the whole list of a board already known; nothing is merged.
void StandInGameServices::SetOtherPlayers(std::string leaderboardId,
                                          std::vector<std::pair<std::string, long long>> players) {
    for (auto& [board, list] : others_)
        if (board == leaderboardId) {
            list = std::move(players);
            return;
        }
    others_.emplace_back(std::move(leaderboardId), std::move(players));
}

std::vector<GameServices::Score> StandInGameServices::LoadScores(std::string_view leaderboardId) const {
    // Each name once, with its best.
    std::map<std::string, long long> best;
    for (const auto& [board, list] : others_)
        if (board == leaderboardId)
            for (const auto& [name, value] : list) {
                const auto [it, added] = best.emplace(name, value);
                if (!added) it->second = std::max(it->second, value);
            }
    bool playerHasScore = false;
    long long playerBest = 0;
    if (db_) {
        // max over no rows gives one row holding NULL, so the type test below tells no score from
        // a real score of 0.
        Statement select = Prepare(db_, "SELECT max(score) FROM leaderboard WHERE board = ?1 AND name = ?2");
        if (select) {
            Bind(select.get(), 1, leaderboardId);
            Bind(select.get(), 2, playerName);
            if (sqlite3_step(select.get()) == SQLITE_ROW && sqlite3_column_type(select.get(), 0) != SQLITE_NULL) {
                playerHasScore = true;
                playerBest = sqlite3_column_int64(select.get(), 0);
            }
        }
    }
    std::vector<Score> rows;
    // Once the player has a score, another entry under the same name is left out, even a higher
    // one.
    for (const auto& [name, value] : best)
        if (!(playerHasScore && name == playerName)) rows.push_back({0, name, value, false});
    if (playerHasScore) rows.push_back({0, playerName, playerBest, true});
    // A tie lists the player first.
    std::stable_sort(rows.begin(), rows.end(), [](const Score& a, const Score& b) {
        // Rows come from the map in name order, and the stable sort keeps that order among tied
        // rivals.
        return a.value != b.value ? a.value > b.value : a.isPlayer && !b.isPlayer;
    });
    // Ranks are positions, so ties do not share one: values 700, 700, 300 get 1, 2, 3.
    for (size_t i = 0; i < rows.size(); ++i) rows[i].rank = static_cast<int>(i) + 1;
    return rows;
}

std::vector<GameServices::Achievement> StandInGameServices::LoadAchievements() const {
    std::vector<Achievement> list;
    if (!db_) return list;
    Statement select = Prepare(db_, "SELECT id, progress FROM achievements ORDER BY id");
    // A failed step ends the loop like the last row does, so the list then holds what was read so
    // far.
    while (select && sqlite3_step(select.get()) == SQLITE_ROW) {
        const double progress = sqlite3_column_double(select.get(), 1);
        list.push_back({Column(select.get(), 0), progress, progress >= 100});
    }
    return list;
}
