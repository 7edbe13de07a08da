#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The player's persistent key-value store: 32-bit integers, 32-bit floats and texts under string
// keys, kept in one SQLite database.
//
// Every Set is one committed transaction before it returns, so a value that was set survives the
// app being killed or the phone losing power right after; writes that belong together (a race
// result, a purchase) go between BeginTransaction and CommitTransaction and are committed together
// or not at all. Reads come from an in-memory copy that every Set updates; the database is read
// only once, at open.
//
// One game at a time writes a profile: a second one that opens the same folder reads it and saves
// nothing. The store never throws and never stops the game: a damaged profile file (not ours, or
// our identity with a wrong table layout) is moved aside and a fresh profile started; a profile
// that cannot be written (read-only folder) is read and nothing is saved; an unusable directory
// makes the store run from memory; a write that fails is logged and kept in memory for the rest of
// the run (and saved later if writing works again). A stored whole number beyond the 32-bit range
// reads as unset. Single-threaded: use it from the main thread only.
class KeyValueStore {
public:
    enum class Type { Int, Float, Text };
    using Value = std::variant<int, float, std::string>;  // index matches Type

    struct Entry {
        std::string key;
        Type type;
        Value value;
    };

    struct Options {
        // Cap on the database size in pages (PRAGMA max_page_count); 0 leaves SQLite's default.
        // Budgets the profile's disk use, and lets tests make writes fail with a real "disk full".
        int maxPageCount = 0;
        // Read the profile and write nothing: no lock is taken (a profile dump while the game runs).
        bool readOnly = false;
        // Called after each commit with the keys it wrote (tests replay commit by commit what a
        // kill at any point would leave on disk).
        std::function<void(const std::vector<std::string>&)> onCommit;
    };

    // The profile database "profile.db" in `directory`, created (with the directory) if missing.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& directory);
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& directory, const Options& options);
    // A store that keeps its values for this run only.
    static std::unique_ptr<KeyValueStore> InMemory();

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // A value stored under another type, or no value, reads as the caller's default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    bool HasKey(std::string_view key) const;

    // A set replaces the key's value and its type.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // Writes from here to the matching CommitTransaction are committed together; nested pairs
    // join the outermost one. Reads see the new values at once.
    void BeginTransaction();
    void CommitTransaction();

    // Every stored key with its type and value, sorted by key (byte order).
    std::vector<Entry> Entries() const;

    // False when running from memory only (InMemory, a profile that is read but not saved, or a
    // profile directory that could not be used).
    bool persistent() const { return db_ != nullptr; }
    // The database file; empty when not persistent.
    const std::filesystem::path& path() const { return path_; }

private:
    KeyValueStore() = default;

    // Opens, checks and loads the database `file`. Damaged: the file is not a readable profile
    // (not a database, corrupt, or another program's); Unavailable: it could not be opened at all.
    enum class OpenResult { Ok, Damaged, Unavailable };
    OpenResult OpenDatabase(const std::filesystem::path& file, const Options& options, std::string& reason);
    // Loads the values of an existing profile without keeping it open (nothing will be saved).
    bool ReadSnapshot(const std::filesystem::path& file, std::string& reason);
    OpenResult LoadValues(std::string& reason);
    void CloseDatabase();
    void Set(std::string_view key, Value value);
    // Writes `keys` in one transaction, with the earlier unsaved keys when that works.
    void Save(std::set<std::string, std::less<>> keys);
    int Commit(const std::set<std::string, std::less<>>& keys);  // SQLITE_OK, or nothing was written
    int Write(const std::string& key, const Value& value);  // SQLite result code, SQLITE_DONE on success

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;  // INSERT OR REPLACE of one key, prepared once
    std::map<std::string, Value, std::less<>> values_;  // every stored key; the copy reads come from
    std::set<std::string, std::less<>> unsaved_;        // keys whose last write to the database failed
    int transactionDepth_ = 0;
    std::set<std::string, std::less<>> inTransaction_;  // keys set in the open transaction
    int lockFd_ = -1;
    std::function<void(const std::vector<std::string>&)> onCommit_;  // the profile folder's lock, held while this store may write
};
