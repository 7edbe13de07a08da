// What keeps a player's progress whole: transactions, one writer per profile, a checked table
// layout, numbers kept in range, and a profile that cannot be written still being read.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "platform/store/StoreTransaction.h"
#include "tests/store/TempDirectory.h"
#include "tests/support/LogCapture.h"

namespace {
// Changes a profile behind the store's back. Callers close their store first, so the edit meets no
// open connection or lock. The error text stays null on success, which sqlite3_free accepts.
void Sql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}
}  // namespace

// The child pays prizes in pairs (the coins and the level, as a race result does) and is killed
// mid-stream: every pair on disk is whole, and every pair it had finished is there.
TEST(StoreTransaction, AKilledWriterLeavesNoHalfOfATransaction) {
    TempDirectory directory;
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        auto store = KeyValueStore::Open(directory.path());
        Prefs::Use(store.get());
        for (int i = 0; i < 1000000; ++i) {
            {
                // The inner block ends the transaction before the index goes into the pipe. That
                // order is the point of the test: a reported index means its pair is already
                // committed.
                const StoreTransaction pair;
                Prefs::SetInt("coins" + std::to_string(i), i);
                Prefs::SetString("level" + std::to_string(i), "open");
            }
            if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(1);
        }
        _exit(0);
    }
    // While the parent kept its own write end open, read would never report the end of the pipe,
    // and a child that died early would hang the test.
    close(pipeFds[1]);
    int last = -1;
    for (int i; last < 200 && read(pipeFds[0], &i, sizeof i) == sizeof i;) last = i;
    kill(child, SIGKILL);
    // The child must be gone before the profile is reopened, or it could still hold it.
    waitpid(child, nullptr, 0);
    close(pipeFds[0]);

    auto store = KeyValueStore::Open(directory.path());
    int whole = 0;
    // Looks past the last reported pair, because the child keeps writing until the kill lands.
    // With last at 200, the pairs 0 to 1199 are searched: the 201 reported ones must be there, and
    // the later ones may be missing but not halved.
    for (int i = 0; i < last + 1000; ++i) {
        const bool coins = store->HasKey("coins" + std::to_string(i));
        EXPECT_EQ(coins, store->HasKey("level" + std::to_string(i))) << "half of pair " << i;
        whole += coins ? 1 : 0;
    }
    EXPECT_GE(whole, last + 1);
}

TEST(StoreTransaction, ReadsSeeTheNewValuesBeforeTheCommitAndNestedOnesJoinTheOuter) {
    TempDirectory directory;
    // Declared before the store, so it outlives the store whose callback writes into it.
    std::vector<std::vector<std::string>> commits;
    KeyValueStore::Options options;
    options.onCommit = [&](const std::vector<std::string>& keys) { commits.push_back(keys); };
    auto store = KeyValueStore::Open(directory.path(), options);
    Prefs::Use(store.get());
    {
        const StoreTransaction outer;
        Prefs::SetInt("a", 1);
        EXPECT_EQ(Prefs::GetInt("a"), 1);
        {
            const StoreTransaction inner;
            Prefs::SetInt("b", 2);
        }
        // The end of the inner transaction commits nothing by itself; "a" and "b" arrive together
        // when the outer one ends. "c", written outside any transaction, is a commit of its own.
        EXPECT_TRUE(commits.empty());
    }
    Prefs::SetInt("c", 3);
    // The store is a local object, so Prefs lets go of it before it is destroyed.
    Prefs::Use(nullptr);
    EXPECT_EQ(commits, (std::vector<std::vector<std::string>>{{"a", "b"}, {"c"}}));
}

TEST(ProfileLock, ASecondGameOnTheProfileShowsItButSavesNothing) {
    TempDirectory directory;
    auto first = KeyValueStore::Open(directory.path());
    first->SetInt("coins", 500);
    LogCapture log;
    // The first store is still open, so this one cannot become the writer, even within the same
    // process.
    auto second = KeyValueStore::Open(directory.path());
    EXPECT_FALSE(second->persistent());
    EXPECT_EQ(second->GetInt("coins"), 500);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Profile store: the profile in \"" + directory.path().string() +
                                                    "\" is open in another instance of the game; this run shows "
                                                    "it but saves nothing"));
    // If this reached the disk, the value could clash with the 700 written next by the first
    // store, which must still be able to save.
    second->SetInt("coins", 1);
    first->SetInt("coins", 700);
    // Both are closed before reopening, as the profile accepts a new writer only once the first
    // has let go.
    second.reset();
    first.reset();
    auto reopened = KeyValueStore::Open(directory.path());
    EXPECT_TRUE(reopened->persistent());
    EXPECT_EQ(reopened->GetInt("coins"), 700);
    // A profile dump reads without taking the lock.
    KeyValueStore::Options readOnly;
    readOnly.readOnly = true;
    // The reopened store is still the writer at this point, and the read-only one neither waits
    // for it nor fails.
    auto dump = KeyValueStore::Open(directory.path(), readOnly);
    EXPECT_EQ(dump->GetInt("coins"), 700);
}

TEST(ProfileCheck, OurIdentityWithAWrongTableLayoutIsMovedAside) {
    TempDirectory directory;
    const auto file = directory.path() / "profile.db";
    KeyValueStore::Open(directory.path())->SetInt("coins", 5);
    // Only the table is replaced. The new one has no unique key, so "coins" can appear twice, as 5
    // and 9, and neither value could be trusted to be the right one.
    Sql(file, "DROP TABLE prefs; CREATE TABLE prefs (key TEXT NOT NULL, value NOT NULL);"
              "INSERT INTO prefs VALUES ('coins', 5), ('coins', 9);");
    LogCapture log;
    auto store = KeyValueStore::Open(directory.path());
    EXPECT_TRUE(store->persistent());
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_TRUE(log.Mentions(LogLevel::Warning, "a profile database whose table layout is wrong"));
    int kept = 0;
    // The faulty database has to survive under a new name, so the player's old data is not
    // deleted.
    for (const auto& entry : std::filesystem::directory_iterator(directory.path()))
        kept += entry.path().filename().string().starts_with("profile.db.damaged-") ? 1 : 0;
    EXPECT_GE(kept, 1);
}

TEST(ProfileCheck, AWholeNumberBeyondThirtyTwoBitsReadsAsUnsetNotCut) {
    TempDirectory directory;
    KeyValueStore::Open(directory.path())->SetInt("ok", 7);
    // "big" is 2^32 + 1 and "low" is one below the smallest 32-bit number, so both are refused.
    // "edge" is exactly that smallest number and must still be read.
    Sql(directory.path() / "profile.db",
        "INSERT OR REPLACE INTO prefs VALUES ('big', 4294967297), ('low', -2147483649), ('edge', -2147483648)");
    LogCapture log;
    auto store = KeyValueStore::Open(directory.path());
    EXPECT_FALSE(store->HasKey("big"));  // cut to 32 bits it would read as 1
    EXPECT_FALSE(store->HasKey("low"));
    EXPECT_EQ(store->GetInt("edge"), -2147483648);
    EXPECT_EQ(store->GetInt("ok"), 7);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Profile store: \"big\" holds a whole number too large for the game; it reads as unset"));
}

// Permissions do not bind root, so the check runs as an unprivileged user when the tests run as root.
TEST(ProfileCheck, AProfileInAReadOnlyFolderIsReadAndNothingIsSaved) {
    TempDirectory directory;
    KeyValueStore::Open(directory.path())->SetInt("coins", 42);
    ASSERT_EQ(chmod(directory.path().c_str(), 0555), 0);
    ASSERT_EQ(chmod((directory.path() / "profile.db").c_str(), 0444), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, because a process that has given up root may no longer change it.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        LogCapture log;
        auto store = KeyValueStore::Open(directory.path());
        // Failures in a child do not reach the parent's test run, so each check ends with its own
        // exit code, which the parent explains. _exit also skips destructors, leaving the
        // directory object to the parent.
        if (store->persistent()) _exit(11);
        if (store->GetInt("coins") != 42) _exit(12);
        store->SetInt("coins", 43);  // kept for the run, not saved
        if (store->GetInt("coins") != 43) _exit(13);
        if (!log.Mentions(LogLevel::Warning, "your progress is shown but will not be saved this run")) _exit(14);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Write access comes back before the assertions, so a failed one does not leave a locked
    // folder behind.
    chmod(directory.path().c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 no user to drop to, 11 opened for writing, 12 not read, 13 not kept, "
                                         "14 not told";
    // The 43 lived only in the child's memory; the disk still holds 42.
    EXPECT_EQ(KeyValueStore::Open(directory.path())->GetInt("coins"), 42);
}
