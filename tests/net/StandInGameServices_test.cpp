#include <gtest/gtest.h>

#include <sqlite3.h>

#include <optional>
#include <string>

#include "platform/sdk/StandInGameServices.h"
#include "platform/store/KeyValueStore.h"
#include "tests/store/TempDirectory.h"
#include "tests/support/LogCapture.h"

namespace {
// Runs sql on the profile database behind the game's back (a damaged or hand-edited file).
void Exec(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // SQLite allocates the message, so it must be released with sqlite3_free, which accepts null
    // when there was no error.
    sqlite3_free(error);
    sqlite3_close(db);
}
int Count(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    // Stays -1 if opening, preparing or stepping fails, so a missing table is never mistaken for
    // an empty one, which counts 0.
    int n = -1;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK && sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        n = sqlite3_column_int(statement, 0);
    // The statement has to be finalized before the connection closes, or sqlite3_close refuses
    // with a busy result. Both calls accept null, so the failure paths end here too.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return n;
}

// Signs in and waits for the answer, as a frame's pump would deliver it.
bool SignIn(StandInGameServices& services) {
    // Left empty until the callback runs. A refusal and an answer that never came both return
    // false.
    std::optional<bool> answer;
    services.Authenticate(true, [&](bool ok) { answer = ok; });
    services.Pump();
    return answer.value_or(false);
}
}  // namespace

TEST(StandInGameServices, ASignedOutPlayerReportsNothingAndARefusedSignInLeavesThemOut) {
    StandInGameServices services;
    services.SetOtherPlayers("board", {{"Asha", 500}});
    std::optional<bool> score, progress;
    services.ReportScore("board", 900, [&](bool ok) { score = ok; });
    services.ReportProgress("first", 100, [&](bool ok) { progress = ok; });
    EXPECT_FALSE(score) << "answers come at the next pump, not inside the call";
    services.Pump();
    // An empty optional does not equal false, so this also proves that the callback ran.
    EXPECT_EQ(score, false);
    EXPECT_EQ(progress, false);
    ASSERT_EQ(services.LoadScores("board").size(), 1u) << "only the other player";
    EXPECT_TRUE(services.LoadAchievements().empty());

    services.acceptSignIn = false;
    EXPECT_FALSE(SignIn(services));
    EXPECT_FALSE(services.IsAuthenticated());
    services.acceptSignIn = true;
    EXPECT_TRUE(SignIn(services));
    EXPECT_TRUE(services.IsAuthenticated());
    EXPECT_EQ(services.interactiveSignIns(), 2);
    // Refused reports are counted as received as well.
    EXPECT_EQ(services.reportsReceived(), 2);
}

TEST(StandInGameServices, ScoresAndProgressAreKeptInTheProfileDatabaseBesideThePlayersKeys) {
    TempDirectory dir;
    std::filesystem::path file;
    {
        auto store = KeyValueStore::Open(dir.path());
        store->SetInt("STORECOINS", 700);
        file = store->path();
        StandInGameServices services(file);
        ASSERT_TRUE(services.persistent());
        ASSERT_TRUE(SignIn(services));
        // The best score is neither first nor last, so keeping only the latest or the earliest
        // would give 200 or 120 where 300 is expected below.
        for (long long score : {120, 300, 200}) services.ReportScore("board", score, {});
        services.ReportScore("other board", 5000, {});
        services.ReportProgress("first", 40, {});
        services.ReportProgress("first", 20, {});  // progress never goes back
        services.ReportProgress("second", 250, {});  // capped at complete
        services.Pump();
    }
    // The next launch: the profile still opens as the player's, and the account reads back.
    auto store = KeyValueStore::Open(dir.path());
    ASSERT_TRUE(store->persistent());
    EXPECT_EQ(store->GetInt("STORECOINS"), 700);
    StandInGameServices services(store->path());
    services.playerName = "Player";
    // With the player's stored 300 the order is Asha 500, Player 300, Chotu 300, Bittu 250. Ranks
    // follow the position, so the tied scores get 2 and 3 and Bittu gets 4. This instance has not
    // signed in, yet it lists the stored score.
    services.SetOtherPlayers("board", {{"Asha", 500}, {"Bittu", 250}, {"Chotu", 300}});
    const auto scores = services.LoadScores("board");
    ASSERT_EQ(scores.size(), 4u);
    EXPECT_EQ(scores[0].name, "Asha");
    EXPECT_EQ(scores[1].name, "Player") << "the player's best, 300, ties with Chotu and is listed first";
    EXPECT_EQ(scores[1].value, 300);
    EXPECT_TRUE(scores[1].isPlayer);
    EXPECT_EQ(scores[1].rank, 2);
    EXPECT_EQ(scores[3].rank, 4);
    // Three scores on one board and one on the other. LoadScores shows just the player's best, but
    // the lower ones stay in the table.
    EXPECT_EQ(Count(file, "SELECT count(*) FROM leaderboard"), 4) << "every reported score is kept";
    const auto achievements = services.LoadAchievements();
    ASSERT_EQ(achievements.size(), 2u);
    EXPECT_EQ(achievements[0].id, "first");
    EXPECT_DOUBLE_EQ(achievements[0].progress, 40);
    EXPECT_FALSE(achievements[0].completed);
    EXPECT_DOUBLE_EQ(achievements[1].progress, 100);
    EXPECT_TRUE(achievements[1].completed);
}

TEST(StandInGameServices, ADamagedTableIsKeptAsideAndAFreshOneMade) {
    struct Case {
        const char* what;
        const char* damage;
        const char* table;
    };
    // In the second case the layout is right and only the value is wrong: SQLite stores 'lots' as
    // text even in an INTEGER column, so the insert succeeds and the damage shows only when the
    // rows are examined.
    const Case cases[] = {
        {"a leaderboard of another layout", "CREATE TABLE leaderboard (player, points); INSERT INTO leaderboard VALUES ('x', 1)",
         "leaderboard"},
        {"a score that is not a number",
         "CREATE TABLE leaderboard (board TEXT, name TEXT, score INTEGER); INSERT INTO leaderboard VALUES ('board', 'Player', 'lots')",
         "leaderboard"},
        {"achievements without progress", "CREATE TABLE achievements (id TEXT PRIMARY KEY); INSERT INTO achievements VALUES ('first')",
         "achievements"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory dir;
        std::filesystem::path file = KeyValueStore::Open(dir.path())->path();
        Exec(file, c.damage);
        // Must exist before the services are built, because the tables are checked, and the
        // warning logged, during construction.
        LogCapture log;
        StandInGameServices services(file);
        EXPECT_TRUE(services.persistent());
        EXPECT_TRUE(log.Mentions(LogLevel::Warning, std::string("the ") + c.table + " table")) << "logged";
        // In LIKE an underscore matches any one character and % any run, so the suffix after
        // "damaged" is left open. Exactly one such table may exist.
        const std::string aside = std::string("SELECT count(*) FROM sqlite_schema WHERE name LIKE '") + c.table + "_damaged_%'";
        EXPECT_EQ(Count(file, aside), 1) << "kept aside";
        EXPECT_EQ(Count(file, std::string("SELECT count(*) FROM ") + c.table), 0) << "a fresh one";
        ASSERT_TRUE(SignIn(services));
        services.ReportScore("board", 10, {});
        services.ReportProgress("first", 100, {});
        // No Pump runs between the reports and these loads, so what was reported has to be
        // readable at once.
        ASSERT_EQ(services.LoadScores("board").size(), 1u) << "and it works";
        EXPECT_EQ(services.LoadAchievements().size(), 1u);
        EXPECT_TRUE(KeyValueStore::Open(dir.path())->persistent()) << "the profile itself is untouched";
    }
}
