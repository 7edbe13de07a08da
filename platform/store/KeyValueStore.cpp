#include "platform/store/KeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/core/KeptAside.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

namespace {
using KeptAside::Quoted;


// Marks a database as one of our profiles ("RRkv"), so a foreign SQLite file is never mistaken
// for one; the schema version covers the table layout below.
constexpr int kApplicationId = 0x52526B76;
constexpr int kSchemaVersion = 1;

// The value's SQLite storage class is its type: INTEGER for ints, REAL for floats, TEXT for texts.
// The column has no declared type, so SQLite keeps each value in the class it was bound with.
const std::string kCreateSchema =
    "BEGIN;"
    "CREATE TABLE prefs ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  value NOT NULL CHECK (typeof(value) IN ('integer', 'real', 'text'))"
    ") WITHOUT ROWID;"
    "PRAGMA application_id = " + std::to_string(kApplicationId) + ";"
    "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";"
    "COMMIT;";

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

Statement Prepare(sqlite3* db, const char* sql, int& rc, unsigned flags = 0) {
    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v3(db, sql, -1, flags, &statement, nullptr);
    return Statement(statement, &sqlite3_finalize);
}

// Runs a one-row query (a pragma or a count) and returns its first column as text.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    int rc = SQLITE_OK;
    Statement statement = Prepare(db, sql, rc);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(statement.get());
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
        out = text ? text : "";
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int QueryInt(sqlite3* db, const char* sql, int& out) {
    std::string text;
    const int rc = QueryText(db, sql, text);
    out = rc == SQLITE_OK ? std::atoi(text.c_str()) : 0;
    return rc;
}

// A file SQLite cannot read as a database is damaged; anything else (no permission, locked,
// I/O error) says nothing about the file's contents, so it is left alone.
bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Renames the database and its -wal/-shm companions to "<name>.damaged-YYYYMMDD-HHMMSS", so it is
// kept for inspection and a fresh profile can take its place. The companions must go with it: a
// stale -wal left behind would be replayed into the fresh database.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error) {
    const std::filesystem::path target = KeptAside::FileName(file);
    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    for (const char* companion : {"-wal", "-shm"}) {
        const std::filesystem::path from = file.string() + companion;
        if (!ec && std::filesystem::exists(from, ec))
            std::filesystem::rename(from, target.string() + companion, ec);
    }
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    return target;
}

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::InMemory() {
    return std::unique_ptr<KeyValueStore>(new KeyValueStore());
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& directory) {
    return Open(directory, Options{});
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& directory,
                                                   const Options& options) {
    std::unique_ptr<KeyValueStore> store = InMemory();
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) {
        Log::Warning("Profile store: cannot use the profile directory " + Quoted(directory) + " (" +
                     ec.message() + "); progress will not be saved this run");
        return store;
    }
    const std::filesystem::path file = directory / "profile.db";
    std::string reason;
    if (options.readOnly) {
        if (std::filesystem::exists(file, ec) && !store->ReadSnapshot(file, reason))
            Log::Warning("Profile store: cannot read " + Quoted(file) + " (" + reason + ")");
        return store;
    }

    // One game at a time writes a profile: the lock lives as long as the store, and the kernel
    // lets go of it when the process ends, however it ends.
    const std::filesystem::path lock = directory / "profile.lock";
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        if (std::filesystem::exists(file, ec) && !store->ReadSnapshot(file, reason))
            Log::Warning("Profile store: cannot read " + Quoted(file) + " (" + reason + ")");
        Log::Warning("Profile store: the profile in " + Quoted(directory) +
                     " is open in another instance of the game; this run shows it but saves nothing");
        return store;
    }
    store->lockFd_ = fd;  // -1 when the folder takes no new file: then opening for writing fails too

    const OpenResult result = store->OpenDatabase(file, options, reason);
    if (result == OpenResult::Ok) return store;
    if (result == OpenResult::Unavailable) {
        std::string readReason;
        if (std::filesystem::exists(file, ec) && store->ReadSnapshot(file, readReason))
            Log::Warning("Profile store: cannot write " + Quoted(file) + " (" + reason +
                         "); your progress is shown but will not be saved this run");
        else
            Log::Warning("Profile store: cannot open " + Quoted(file) + " (" + reason +
                         "); progress will not be saved this run");
        return store;
    }

    std::string error;
    const std::optional<std::filesystem::path> kept = MoveAside(file, error);
    if (!kept) {
        Log::Warning("Profile store: " + Quoted(file) + " is damaged (" + reason +
                     ") and could not be moved aside (" + error + "); progress will not be saved this run");
        return store;
    }
    std::string freshReason;
    if (store->OpenDatabase(file, options, freshReason) == OpenResult::Ok) {
        Log::Warning("Profile store: " + Quoted(file) + " was damaged (" + reason + "); kept it as " +
                     Quoted(*kept) + " and started a fresh profile");
    } else {
        Log::Warning("Profile store: " + Quoted(file) + " was damaged (" + reason + "); kept it as " +
                     Quoted(*kept) + ", but a fresh profile could not be created (" + freshReason +
                     "); progress will not be saved this run");
    }
    return store;
}

namespace {
// Our identity, our schema version and our table layout (a key column that is the primary key and a
// value column): a file with our identity whose table lost its key would keep old values forever.
// "" when the database is ours; otherwise why not. Empty databases pass when `mayBeEmpty`.
int CheckProfile(sqlite3* db, bool mayBeEmpty, bool& empty, std::string& notOurs) {
    std::string check;
    int rc = QueryText(db, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) return rc;
    if (check != "ok") {
        notOurs = "integrity check failed: " + check;
        return SQLITE_OK;
    }
    int applicationId = 0, version = 0, objects = 0;
    if ((rc = QueryInt(db, "PRAGMA application_id", applicationId)) != SQLITE_OK ||
        (rc = QueryInt(db, "PRAGMA user_version", version)) != SQLITE_OK ||
        (rc = QueryInt(db, "SELECT count(*) FROM sqlite_schema", objects)) != SQLITE_OK)
        return rc;
    empty = objects == 0 && applicationId == 0;
    if (empty) {
        if (!mayBeEmpty) notOurs = "not a profile database";
        return SQLITE_OK;
    }
    if (applicationId != kApplicationId || version != kSchemaVersion) {
        notOurs = "not a profile database";
        return SQLITE_OK;
    }
    Statement columns = Prepare(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid", rc);
    if (rc != SQLITE_OK) return rc;
    std::vector<std::pair<std::string, int>> layout;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0));
        layout.emplace_back(name ? name : "", sqlite3_column_int(columns.get(), 1));
    }
    if (rc != SQLITE_DONE) return rc;
    if (layout != std::vector<std::pair<std::string, int>>{{"key", 1}, {"value", 0}})
        notOurs = "a profile database whose table layout is wrong";
    return SQLITE_OK;
}
}  // namespace

KeyValueStore::OpenResult KeyValueStore::OpenDatabase(const std::filesystem::path& file, const Options& options,
                                                      std::string& reason) {
    const auto fail = [&](int rc) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        CloseDatabase();
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
    };
    const auto notOurs = [&](std::string why) {
        reason = std::move(why);
        CloseDatabase();
        return OpenResult::Damaged;
    };

    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);  // a profile dump may hold a read lock briefly

    bool empty = false;
    std::string why;
    if ((rc = CheckProfile(db_, true, empty, why)) != SQLITE_OK) return fail(rc);
    if (!why.empty()) return notOurs(why);
    if (empty && (rc = sqlite3_exec(db_, kCreateSchema.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);

    Statement upsert = Prepare(db_, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", rc,
                                 SQLITE_PREPARE_PERSISTENT);
    if (rc != SQLITE_OK) return (rc & 0xff) == SQLITE_ERROR ? notOurs("not a profile database") : fail(rc);
    if (const OpenResult loaded = LoadValues(reason); loaded != OpenResult::Ok) {
        CloseDatabase();
        return loaded;
    }

    // Settings that rewrite the file header wait until the file is known to be ours.
    // WAL: a commit appends to the log instead of rewriting pages, and a kill mid-write can
    // only lose the unfinished transaction. synchronous=FULL: in WAL mode NORMAL survives an app
    // kill but may lose the last commits on power loss or an OS crash, because the log is not
    // synced at each commit; FULL syncs it, so every write that returned is on the flash. The
    // price is one fsync per write, and the game writes only on player actions and race ends.
    if ((rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc);
    if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc);
    if (options.maxPageCount > 0) {
        const std::string pragma = "PRAGMA max_page_count=" + std::to_string(options.maxPageCount);
        if ((rc = sqlite3_exec(db_, pragma.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
    }
    upsert_ = upsert.release();
    path_ = file;
    onCommit_ = options.onCommit;
    return OpenResult::Ok;
}

bool KeyValueStore::ReadSnapshot(const std::filesystem::path& file, std::string& reason) {
    // A folder that takes no new file cannot hold the write-ahead log's index either; then the
    // file is read as it stands (the last game closed it cleanly, or its log is unreadable anyway).
    const std::string uris[] = {"file:" + file.string(), "file:" + file.string() + "?immutable=1"};
    for (const std::string& uri : uris) {
        int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        bool empty = false;
        std::string why;
        if (rc == SQLITE_OK) rc = CheckProfile(db_, false, empty, why);
        if (rc == SQLITE_OK && why.empty() && LoadValues(reason) == OpenResult::Ok) {
            CloseDatabase();
            return true;
        }
        reason = !why.empty() ? why : (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        CloseDatabase();
    }
    return false;
}

KeyValueStore::OpenResult KeyValueStore::LoadValues(std::string& reason) {
    int rc = SQLITE_OK;
    Statement select = Prepare(db_, "SELECT key, value FROM prefs", rc);
    if (rc != SQLITE_OK) {
        reason = (rc & 0xff) == SQLITE_ERROR ? "not a profile database" : sqlite3_errmsg(db_);
        return (rc & 0xff) == SQLITE_ERROR || IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
    }
    values_.clear();
    std::vector<std::string> outOfRange;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0)),
                        static_cast<size_t>(sqlite3_column_bytes(select.get(), 0)));
        switch (sqlite3_column_type(select.get(), 1)) {
            case SQLITE_INTEGER: {
                // A hand-edited 64-bit number would otherwise be cut to its low 32 bits.
                const sqlite3_int64 value = sqlite3_column_int64(select.get(), 1);
                if (value < INT_MIN || value > INT_MAX)
                    outOfRange.push_back(key);
                else
                    values_.emplace(std::move(key), static_cast<int>(value));
                break;
            }
            case SQLITE_FLOAT:
                values_.emplace(std::move(key), static_cast<float>(sqlite3_column_double(select.get(), 1)));
                break;
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
                const auto size = static_cast<size_t>(sqlite3_column_bytes(select.get(), 1));
                values_.emplace(std::move(key), std::string(text, size));
                break;
            }
            default: break;  // the schema's CHECK admits no other class
        }
    }
    if (rc != SQLITE_DONE) {
        values_.clear();
        reason = sqlite3_errmsg(db_);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
    }
    for (const std::string& key : outOfRange)
        Log::Warning("Profile store: \"" + key + "\" holds a whole number too large for the game; it reads as unset");
    return OpenResult::Ok;
}

void KeyValueStore::CloseDatabase() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

KeyValueStore::~KeyValueStore() {
    Prefs::Release(this);
    // A transaction left open by mistake still saves what it set.
    transactionDepth_ = std::min(transactionDepth_, 1);
    CommitTransaction();
    CloseDatabase();
    if (lockFd_ >= 0) ::close(lockFd_);
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

bool KeyValueStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void KeyValueStore::SetInt(std::string_view key, int value) { Set(key, value); }
void KeyValueStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void KeyValueStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

std::vector<KeyValueStore::Entry> KeyValueStore::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_)
        entries.push_back({key, static_cast<Type>(value.index()), value});
    return entries;
}

void KeyValueStore::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end())
        it = values_.emplace(std::string(key), std::move(value)).first;
    else
        it->second = std::move(value);
    if (!db_) return;
    if (transactionDepth_ > 0) {
        inTransaction_.insert(it->first);
        return;
    }
    Save({it->first});
}

void KeyValueStore::BeginTransaction() { ++transactionDepth_; }

void KeyValueStore::CommitTransaction() {
    if (transactionDepth_ == 0 || --transactionDepth_ > 0) return;
    if (db_ && !inTransaction_.empty()) Save(std::exchange(inTransaction_, {}));
    inTransaction_.clear();
}

void KeyValueStore::Save(std::set<std::string, std::less<>> keys) {
    if (!unsaved_.empty()) {
        // Writing may work again: what failed before goes with these keys, so nothing is lost at
        // the next launch.
        std::set<std::string, std::less<>> all = keys;
        all.insert(unsaved_.begin(), unsaved_.end());
        if (Commit(all) == SQLITE_OK) {
            unsaved_.clear();
            Log::Info("Profile store: saving works again; earlier unsaved changes are saved");
            return;
        }
    }
    // On its own a small write may still fit where the earlier large ones did not.
    const int rc = Commit(keys);
    if (rc == SQLITE_OK) return;
    // One line per run of failing writes; the values stay readable from memory.
    if (unsaved_.empty())
        Log::Warning("Profile store: could not save \"" + *keys.begin() + "\" to " + Quoted(path_) + " (" +
                     sqlite3_errstr(rc) + "); keeping unsaved changes in memory");
    unsaved_.insert(keys.begin(), keys.end());
}

int KeyValueStore::Commit(const std::set<std::string, std::less<>>& keys) {
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (auto key = keys.begin(); rc == SQLITE_OK && key != keys.end(); ++key)
        if (const int written = Write(*key, values_.find(*key)->second); written != SQLITE_DONE) rc = written;
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return rc;
    }
    if (onCommit_) onCommit_(std::vector<std::string>(keys.begin(), keys.end()));
    return SQLITE_OK;
}

// One statement of the open transaction.
int KeyValueStore::Write(const std::string& key, const Value& value) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    switch (static_cast<Type>(value.index())) {
        case Type::Int: sqlite3_bind_int(upsert_, 2, std::get<int>(value)); break;
        case Type::Float: sqlite3_bind_double(upsert_, 2, std::get<float>(value)); break;
        case Type::Text: {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text(upsert_, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            break;
        }
    }
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    return rc;
}
