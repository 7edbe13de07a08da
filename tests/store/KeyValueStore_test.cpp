/*
 * Checks KeyValueStore through its public calls: typed reads and writes, reopening, directories it
 * cannot use, damaged profile files and failing writes. The semantics tests run once on the memory
 * store and once on a file, while the others work on real files in a temporary directory. To see
 * what reached the disk, a test lets the first store go out of scope and opens the same directory
 * again. LogCapture stands in as the log sink wherever a test also counts or reads the warnings,
 * so it has to exist before the call that may log.
 */
#include "platform/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <limits>
#include <map>

#include "tests/store/TempDirectory.h"
#include "tests/support/LogCapture.h"

namespace {

using Type = KeyValueStore::Type;
using Value = KeyValueStore::Value;

// Turns the store's entries into a map that can be compared with the written values in one step.
// On the way it checks that each entry's type, taken as a number, equals the index of the variant
// alternative it holds, so the order of the Type enumerators and of the Value alternatives must
// stay in step.
std::map<std::string, Value> Snapshot(const KeyValueStore& store) {
    std::map<std::string, Value> values;
    for (const KeyValueStore::Entry& entry : store.Entries()) {
        EXPECT_EQ(static_cast<size_t>(entry.type), entry.value.index()) << entry.key;
        values.emplace(entry.key, entry.value);
    }
    return values;
}

// A directory iterator gives names in no fixed order. The log-file test relies on the sorting to
// find the first damaged copy at index 0.
std::vector<std::string> FileNames(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(directory))
        names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The same semantics hold whether the store keeps its values in memory or in a file.
class KeyValueStoreSemantics : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // The parameter picks the backend: true opens a file, false keeps values in memory.
        store = GetParam() ? KeyValueStore::Open(directory.path()) : KeyValueStore::InMemory();
        // Open can fall back to memory with only a warning. Without this check the "File" run
        // could then pass without touching a file.
        ASSERT_EQ(store->persistent(), GetParam());
    }
    // Declared before the store because members are destroyed in reverse order: the store goes
    // first, and only then is the directory deleted.
    TempDirectory directory;
    std::unique_ptr<KeyValueStore> store;
};

INSTANTIATE_TEST_SUITE_P(Backends, KeyValueStoreSemantics, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST_P(KeyValueStoreSemantics, AMissingKeyReadsAsTheCallersDefault) {
    EXPECT_FALSE(store->HasKey("Laps"));
    EXPECT_EQ(store->GetInt("Laps"), 0);
    EXPECT_EQ(store->GetInt("Laps", 3), 3);
    EXPECT_EQ(store->GetFloat("MasterVolume", 1.0f), 1.0f);
    EXPECT_EQ(store->GetString("BestTimeCircuit1", "--:--:--"), "--:--:--");
    EXPECT_TRUE(store->Entries().empty());
}

TEST_P(KeyValueStoreSemantics, AValueOfAnotherTypeReadsAsTheCallersDefault) {
    store->SetInt("i", 1);
    store->SetFloat("f", 2.5f);
    store->SetString("t", "3");

    // Nothing is converted between types: the int 1 does not read as 1.0f, and the text "3"
    // further down does not read as the int 3.
    EXPECT_EQ(store->GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("i", "d"), "d");
    EXPECT_EQ(store->GetInt("f", -1), -1);
    EXPECT_EQ(store->GetString("f", "d"), "d");
    EXPECT_EQ(store->GetInt("t", -1), -1);
    EXPECT_EQ(store->GetFloat("t", -1.0f), -1.0f);
    // HasKey ignores the type, so a key can be present and still read as the default.
    EXPECT_TRUE(store->HasKey("t"));
}

TEST_P(KeyValueStoreSemantics, ASetReplacesTheValueAndItsType) {
    store->SetInt("RaceType", 4);
    store->SetString("RaceType", "Circuit");
    EXPECT_EQ(store->GetString("RaceType"), "Circuit");
    EXPECT_EQ(store->GetInt("RaceType", -1), -1);

    store->SetFloat("RaceType", 0.5f);
    EXPECT_EQ(store->GetFloat("RaceType"), 0.5f);
    EXPECT_EQ(store->GetString("RaceType", "none"), "none");
    // Three sets with three types leave one entry, so a key has a single slot rather than one for
    // each type.
    ASSERT_EQ(store->Entries().size(), 1u);
    EXPECT_EQ(store->Entries()[0].type, Type::Float);
}

TEST_P(KeyValueStoreSemantics, EntriesListEveryKeyInByteOrder) {
    store->SetString("b", "x");
    store->SetInt("B", 2);
    store->SetFloat("a", 1.5f);
    store->SetInt("\xc3\xa9t\xc3\xa9", 3);  // UTF-8 sorts after ASCII
    // Setting "B" again must change the value from 2 to 7 without adding a second entry.
    store->SetInt("B", 7);

    const std::vector<KeyValueStore::Entry> entries = store->Entries();
    std::vector<std::string> keys;
    for (const auto& entry : entries) keys.push_back(entry.key);
    // The first bytes are 0x42, 0x61, 0x62 and 0xC3. An order that ignored case would put "a"
    // before "B", and comparing signed chars would put 0xC3 first.
    EXPECT_EQ(keys, (std::vector<std::string>{"B", "a", "b", "\xc3\xa9t\xc3\xa9"}));
    EXPECT_EQ(entries[0].type, Type::Int);
    EXPECT_EQ(entries[0].value, Value(7));
    EXPECT_EQ(entries[1].type, Type::Float);
    EXPECT_EQ(entries[2].type, Type::Text);
}

TEST(KeyValueStore, ReopeningGivesBackEveryValueExactly) {
    TempDirectory directory;
    // The values sit at the edges of what a file format may lose: 1e-40f lies below the smallest
    // normal float, about 1.18e-38, and the explicit lengths 3 and 7 keep the texts from ending at
    // their NUL byte.
    const std::map<std::string, Value> written = {
        {"int max", std::numeric_limits<int>::max()},
        {"int min", std::numeric_limits<int>::min()},
        {"int zero", 0},
        {"float tenth", 0.1f},
        {"float whole", 3.0f},  // must come back as a float, not an int
        {"float tiny", 1e-40f},
        {"float huge", -3.4e38f},
        {"float infinity", std::numeric_limits<float>::infinity()},
        {"text empty", std::string()},
        {"text unicode", std::string("R\xc4\x81n\xc4\xab \xe0\xa4\xb0\xe0\xa4\xbe\xe0\xa4\xa8\xe0\xa5\x80")},
        {"text with nul", std::string("a\0b", 3)},
        {"text long", std::string(100000, 'x')},
        {std::string("key\0nul", 7), 5},
    };
    {
        auto store = KeyValueStore::Open(directory.path());
        // Puts a text under a key that the loop then sets to an int, so the replaced type has to
        // reach the file as well.
        store->SetString("int max", "replaced below");
        for (const auto& [key, value] : written) {
            // get_if returns null unless the variant holds that type, so exactly one of the three
            // setters runs for each value.
            if (const int* i = std::get_if<int>(&value)) store->SetInt(key, *i);
            if (const float* f = std::get_if<float>(&value)) store->SetFloat(key, *f);
            if (const std::string* t = std::get_if<std::string>(&value)) store->SetString(key, *t);
        }
    }
    auto reopened = KeyValueStore::Open(directory.path());
    EXPECT_TRUE(reopened->persistent());
    EXPECT_EQ(reopened->path(), directory.path() / "profile.db");
    // Variants are equal only if both the alternative and the value match, so 3.0f coming back as
    // the int 3 would fail here.
    EXPECT_EQ(Snapshot(*reopened), written);
}

TEST(KeyValueStore, OpenCreatesTheProfileDirectory) {
    TempDirectory directory;
    // Neither "data" nor the directory below it exists yet, so Open has to create two levels.
    const std::filesystem::path nested = directory.path() / "data" / "rickshaw-rally";
    LogCapture log;
    {
        auto store = KeyValueStore::Open(nested);
        EXPECT_TRUE(store->persistent());
        store->SetInt("SessionCount", 1);
    }
    EXPECT_TRUE(std::filesystem::exists(nested / "profile.db"));
    EXPECT_EQ(KeyValueStore::Open(nested)->GetInt("SessionCount"), 1);
    // Creating a missing directory is a normal first start and must not log anything.
    EXPECT_TRUE(log.lines().empty());
}

TEST(KeyValueStore, RunsFromMemoryWhenTheDirectoryCannotBeUsed) {
    TempDirectory directory;
    const std::filesystem::path file = directory.path() / "a-file";
    // The temporary stream closes at the end of the statement, so the file exists before Open
    // runs. A path below a regular file cannot become a directory whatever rights the user has,
    // which makes the failure dependable.
    std::ofstream(file) << "not a directory";
    LogCapture log;

    auto store = KeyValueStore::Open(file / "profile");
    EXPECT_FALSE(store->persistent());
    EXPECT_TRUE(store->path().empty());
    store->SetInt("STORECOINS", 20);
    EXPECT_EQ(store->GetInt("STORECOINS"), 20);
    // An ASSERT, because the next checks index the first line and must not run when there is none.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.lines()[0].text.find("cannot use the profile directory"), std::string::npos);
}

// ---- Damaged profiles ----

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces what the file held before. The stream is a temporary, so the bytes are flushed and the
// file closed when the statement ends.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The bytes follow a fixed formula, so each run sees the same file. It starts with 13, then 7932 %
// 251 = 151, and so lacks the "SQLite format 3" header.
std::string Garbage() {
    std::string bytes;
    for (int i = 0; i < 8192; ++i) bytes += static_cast<char>((i * 7919 + 13) % 251);
    return bytes;
}

// A real profile, cut short as a full disk or a failed copy leaves it.
std::string TruncatedProfile(const std::filesystem::path& scratch) {
    {
        // The inner scope closes the store before the file is read, so the bytes are those of a
        // finished profile.
        auto store = KeyValueStore::Open(scratch);
        for (int i = 0; i < 400; ++i) store->SetString("BestTimeCircuit" + std::to_string(i), std::string(100, 'x'));
    }
    const std::string whole = ReadFile(scratch / "profile.db");
    // 400 texts of 100 bytes with keys of at least 16 bytes come to 46,400 bytes, above the 40,960
    // asked for here. Half of that still holds the start of the file, so the header looks right
    // and the damage lies further on.
    EXPECT_GT(whole.size(), 10u * 4096u);
    return whole.substr(0, whole.size() / 2);
}

// A sound SQLite database that some other program made.
std::string ForeignDatabase(const std::filesystem::path& scratch) {
    const std::filesystem::path file = scratch / "foreign.db";
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('keep me');", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
    return ReadFile(file);
}

// One way to damage a profile. The name becomes part of the test's name, and make returns the
// bytes to plant, using scratch for any files it needs on the way.
struct DamageCase {
    const char* name;
    std::string (*make)(const std::filesystem::path& scratch);
};

class DamagedProfile : public ::testing::TestWithParam<DamageCase> {};

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedProfile,
    ::testing::Values(DamageCase{"Garbage", [](const std::filesystem::path&) { return Garbage(); }},
                      DamageCase{"TruncatedProfile", &TruncatedProfile},
                      DamageCase{"ForeignDatabase", &ForeignDatabase}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(DamagedProfile, IsKeptUnderATimestampedNameAndAFreshProfileStarts) {
    // Two directories, so that files left behind by make do not show up among the names counted
    // below.
    TempDirectory directory, scratch;
    const std::string damaged = GetParam().make(scratch.path());
    WriteFile(directory.path() / "profile.db", damaged);
    LogCapture log;

    {
        auto store = KeyValueStore::Open(directory.path());
        ASSERT_TRUE(store->persistent());
        EXPECT_TRUE(store->Entries().empty());
        store->SetInt("STORECOINS", 75);
    }
    // Opening again shows that the fresh profile is itself accepted and kept. The single log line
    // expected next also covers this second Open.
    EXPECT_EQ(KeyValueStore::Open(directory.path())->GetInt("STORECOINS"), 75);

    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.lines()[0].text.find("damaged"), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find("started a fresh profile"), std::string::npos) << log.lines()[0].text;

    std::vector<std::string> names = FileNames(directory.path());
    // Drops profile.db and anything else that is not a damaged copy, so exactly one name must
    // remain.
    std::erase_if(names, [](const std::string& name) { return name.find(".damaged-") == std::string::npos; });
    ASSERT_EQ(names.size(), 1u) << ::testing::PrintToString(FileNames(directory.path()));
    // profile.db.damaged-YYYYMMDD-HHMMSS
    const std::string prefix = "profile.db.damaged-";
    const std::string& name = names[0];
    // The prefix has 19 characters and the timestamp 8 + 1 + 6 = 15, so a full name has 34 with
    // the inner dash at index 27. The length is tested first, which keeps that index within the
    // name.
    const bool timestamped = name.size() == prefix.size() + 15 && name.starts_with(prefix) && name[prefix.size() + 8] == '-' &&
                             std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '-'; });
    EXPECT_TRUE(timestamped) << name;
    // Compared inside EXPECT_TRUE so that a failure prints the message instead of thousands of raw
    // bytes.
    EXPECT_TRUE(ReadFile(directory.path() / names[0]) == damaged) << "the damaged file was changed";
}

// SQLite removes a database's -wal and -shm when its last connection closes, so they outlive our
// look at a damaged file only while another program has it open. They must move with it: the copy
// stays readable, and a stale -wal would otherwise be replayed into the fresh profile.
TEST(DamagedProfileFiles, MoveWithTheirLogFilesAndNeverOverwriteAnEarlierCopy) {
    TempDirectory directory;
    const std::filesystem::path file = directory.path() / "profile.db";
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // With automatic checkpoints off, the table and its row stay in the -wal file. The text can be
    // read from the moved copy only if that file moved along.
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                           "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('keep me');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    LogCapture log;

    // The returned store is destroyed at the end of the statement. The other connection is still
    // open here, so the -wal and -shm files exist when the damaged file is moved.
    KeyValueStore::Open(directory.path());
    sqlite3_close(other);
    const std::string second = "a second damaged file, most likely within the same second";
    // Overwrites the fresh profile that the first Open left, so that the next Open finds damage
    // again.
    WriteFile(file, second);
    KeyValueStore::Open(directory.path());

    // Sorted, the first copy comes first whether or not both share a timestamp.
    std::vector<std::string> damaged;
    for (const std::string& name : FileNames(directory.path()))
        if (name.find(".damaged-") != std::string::npos) damaged.push_back(name);
    // The four are the first copy, its -shm, its -wal and the second copy. The first copy's name
    // is the start of its log files' names and so sorts before them.
    ASSERT_EQ(damaged.size(), 4u) << ::testing::PrintToString(damaged);
    const std::filesystem::path first = directory.path() / damaged[0];
    EXPECT_TRUE(std::filesystem::exists(first.string() + "-wal"));
    EXPECT_TRUE(std::filesystem::exists(first.string() + "-shm"));
    sqlite3* copy = nullptr;
    // SQLite looks for the log under the database's own name plus "-wal", so this works only if
    // both were renamed alike.
    ASSERT_EQ(sqlite3_open(first.c_str(), &copy), SQLITE_OK);
    std::string text;
    // The callback stores the column and returns 0 through the comma operator; any other result
    // would make sqlite3_exec stop with an error.
    sqlite3_exec(
        copy, "SELECT text FROM notes",
        [](void* out, int, char** values, char**) { return *static_cast<std::string*>(out) = values[0], 0; },
        &text, nullptr);
    sqlite3_close(copy);
    EXPECT_EQ(text, "keep me");

    // Exactly one copy holds the second file's bytes, so it was kept and did not replace the
    // first.
    EXPECT_EQ(std::count_if(damaged.begin(), damaged.end(),
                            [&](const std::string& name) { return ReadFile(directory.path() / name) == second; }),
              1);
    EXPECT_EQ(log.lines().size(), 2u);
}

// ---- Writes that fail ----

// max_page_count 2 holds the schema page and one page of values: once that page is full, a write
// that needs a new page fails inside SQLite with SQLITE_FULL, as on a full disk.
class FullDisk : public ::testing::Test {
protected:
    static KeyValueStore::Options TwoPages() {
        KeyValueStore::Options options;
        options.maxPageCount = 2;
        return options;
    }
    inline static const KeyValueStore::Options kTwoPages = TwoPages();

    // Fills the values page with 900-byte texts; returns the key of the first write that failed.
    std::string FillUntilAWriteFails(KeyValueStore& store) {
        // With 4096-byte pages, four texts take 3600 bytes and a fifth would bring them to 4500,
        // so a failure comes well before ten writes.
        for (int i = 0; i < 10; ++i) {
            const std::string key = "fill" + std::to_string(i);
            // SetString returns nothing the test can look at, so a new log line is the sign of
            // failure. The store must not have failed before the call, because later failures add
            // no line.
            const size_t before = log.lines().size();
            store.SetString(key, std::string(900, 'a' + i));
            if (log.lines().size() > before) return key;
        }
        ADD_FAILURE() << "no write failed";
        return "";
    }

    TempDirectory directory;
    LogCapture log;
};

TEST_F(FullDisk, AFailedWriteIsLoggedOnceAndKeptInMemory) {
    std::string failedKey;
    {
        auto store = KeyValueStore::Open(directory.path(), kTwoPages);
        failedKey = FillUntilAWriteFails(*store);
        store->SetString("big", std::string(2000, 'b'));  // needs overflow pages: fails too
        // This small value still fits into the room left on the page, so a write can succeed after
        // others have failed.
        store->SetInt("STORECOINS", 5);

        EXPECT_EQ(store->GetString(failedKey).size(), 900u);
        EXPECT_EQ(store->GetString("big").size(), 2000u);
        EXPECT_EQ(store->GetInt("STORECOINS"), 5);
    }
    // The one line belongs to the first failure. "big" adds none, and the successful small write
    // must not announce a recovery while larger values are still unsaved.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.lines()[0].text.find("could not save \"" + failedKey + "\""), std::string::npos)
        << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find("database or disk is full"), std::string::npos) << log.lines()[0].text;

    // The failures were real: the next launch does not have the unsaved values.
    auto reopened = KeyValueStore::Open(directory.path());
    EXPECT_FALSE(reopened->HasKey(failedKey));
    EXPECT_FALSE(reopened->HasKey("big"));
    EXPECT_TRUE(reopened->HasKey("fill0"));
    EXPECT_EQ(reopened->GetInt("STORECOINS"), 5);
}

TEST_F(FullDisk, UnsavedValuesAreSavedOnceWritingWorksAgain) {
    std::string failedKey;
    {
        auto store = KeyValueStore::Open(directory.path(), kTwoPages);
        failedKey = FillUntilAWriteFails(*store);
        // Swapping 900 bytes for an empty text brings the total from 4500 back to 3600, so the
        // value that failed now fits and must be written along with this one.
        store->SetString("fill0", "");  // frees room on the page
        EXPECT_TRUE(log.Contains(LogLevel::Info, "Profile store: saving works again; earlier unsaved changes are saved"));
    }
    auto reopened = KeyValueStore::Open(directory.path());
    // The default "absent" tells a saved empty text from a missing key.
    EXPECT_EQ(reopened->GetString("fill0", "absent"), "");
    EXPECT_EQ(reopened->GetString(failedKey).size(), 900u);
}

}  // namespace
