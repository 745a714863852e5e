#include "platform/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "engine/log/Debug.h"
#include "platform/files/FileSystem.h"

namespace platform {

namespace {

// How long a save or an open waits for another connection to let go of the file: two sessions
// started on one new data folder take turns creating it, and a second process may be saving.
constexpr int kBusyTimeoutMs = 5000;

// Every statement is fixed text; keys and values only ever travel as bound parameters.
// IF NOT EXISTS: a second process may be creating the same file at the same moment.
// The version written here is kSchemaVersion.
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS prefs("
    "  key TEXT PRIMARY KEY, type INTEGER, ival INTEGER, fval REAL, sval TEXT);"
    "CREATE TABLE IF NOT EXISTS meta(name TEXT PRIMARY KEY, value INTEGER);"
    "INSERT OR IGNORE INTO meta(name, value) VALUES('schema_version', 1);"
    "COMMIT;";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, ival = excluded.ival, fval = excluded.fval, "
    "sval = excluded.sval";
// The columns DecodeRow reads, in its order; the salvage adds the rowid it walks by.
constexpr const char* kSelectRows = "SELECT key, type, ival, fval, sval FROM prefs";
constexpr const char* kSalvageUp =
    "SELECT key, type, ival, fval, sval, rowid FROM prefs WHERE rowid > ?1 ORDER BY rowid";
constexpr const char* kSalvageDown =
    "SELECT key, type, ival, fval, sval, rowid FROM prefs WHERE rowid <= ?1 AND rowid > ?2 "
    "ORDER BY rowid DESC";

// SQLite's own word that the bytes are wrong. A full disk, a missing descriptor, a lock or a read-only
// folder says nothing about the player's data, and moving such a file aside would lose the player.
bool IsCorruptionVerdict(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A file URI for the path: everything but unreserved bytes and "/" is percent-encoded, so that a "?"
// or "#" in a folder name stays part of the path.
std::string FileUri(const std::filesystem::path& file, const char* query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + "?" + query;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const void* data = sqlite3_column_blob(statement, column);
    int size = sqlite3_column_bytes(statement, column);
    return data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size)) : std::string();
}

// Floats go into `fval` as the exact double of the float, which tools can read, and their 32 bits into
// `ival`, because a REAL column turns -0 into 0 and NaN into NULL. The bits are only believed while
// they agree with `fval`, so a value edited by hand in `fval` wins.
float DecodeFloat(sqlite3_stmt* row) {
    const bool hasReal = sqlite3_column_type(row, 3) != SQLITE_NULL;
    const float fromReal =
        hasReal ? static_cast<float>(sqlite3_column_double(row, 3)) : std::numeric_limits<float>::quiet_NaN();
    if (sqlite3_column_type(row, 2) != SQLITE_INTEGER) return fromReal;
    const float fromBits =
        std::bit_cast<float>(static_cast<std::uint32_t>(sqlite3_column_int64(row, 2) & 0xffffffffu));
    const bool agree = std::isnan(fromBits) ? std::isnan(fromReal) : fromBits == fromReal;
    return agree ? fromBits : fromReal;
}

// Reads one row; false when it does not hold a value of its declared type.
bool DecodeRow(sqlite3_stmt* row, PrefsValue& value) {
    switch (sqlite3_column_int(row, 1)) {
        case static_cast<int>(PrefsType::Int): {
            if (sqlite3_column_type(row, 2) != SQLITE_INTEGER) return false;
            sqlite3_int64 i = sqlite3_column_int64(row, 2);
            if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
            value = static_cast<int>(i);
            return true;
        }
        case static_cast<int>(PrefsType::Float):
            value = DecodeFloat(row);
            return true;
        case static_cast<int>(PrefsType::String):
            if (sqlite3_column_type(row, 4) == SQLITE_NULL) return false;
            value = ColumnText(row, 4);
            return true;
        default:
            return false;
    }
}

}  // namespace

void PrefsDatabase::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PrefsDatabase::~PrefsDatabase() {
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    upsert_.reset();
    deleteKey_.reset();
    deleteAll_.reset();
    sqlite3_close_v2(db_);
}

std::string PrefsDatabase::Describe(int rc) const {
    std::string text = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return text + " (code " + std::to_string(rc) + ")";
}

bool PrefsDatabase::Fail(Opened& opened, int rc, const std::string& what) const {
    opened.error = what + ": " + Describe(rc);
    opened.failure = IsCorruptionVerdict(rc) ? Failure::Unusable : Failure::Unavailable;
    return false;
}

int PrefsDatabase::Query(const char* sql, std::vector<std::string>& firstColumn) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) firstColumn.push_back(ColumnText(raw, 0));
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

PrefsDatabase::Opened PrefsDatabase::Open(const std::filesystem::path& file, Purpose purpose) {
    Opened opened = OpenWritable(file, purpose);
    // The player's state is in there and nothing says it is damaged: read what can be read.
    if (purpose == Purpose::Session && opened.failure == Failure::Unavailable &&
        std::filesystem::is_regular_file(file)) {
        return OpenReadOnly(file, opened.error);
    }
    return opened;
}

PrefsDatabase::Opened PrefsDatabase::OpenWritable(const std::filesystem::path& file, Purpose purpose) {
    Opened opened;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<PrefsDatabase> db(new PrefsDatabase(file, raw));  // owns the handle even on failure
    if (rc != SQLITE_OK) {
        db->Fail(opened, rc, "open");
    } else if (db->Setup(opened, purpose)) {
        opened.db = std::move(db);
        return opened;
    }
    opened.rows.clear();
    if (opened.failure == Failure::Unusable && raw) {
        opened.salvaged = db->Salvage();
        // Leave a damaged file exactly as it is for whoever looks at it later.
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    return opened;
}

PrefsDatabase::Opened PrefsDatabase::OpenReadOnly(const std::filesystem::path& file, const std::string& why) {
    Opened opened;
    // "mode=ro" still shares the write-ahead log with other connections; when not even its index can
    // be made (a read-only folder, a full disk), "immutable" reads the file alone, without locks.
    for (const char* query : {"mode=ro", "immutable=1"}) {
        opened = Opened{};
        sqlite3* raw = nullptr;
        const std::string uri = FileUri(file, query);
        int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        std::unique_ptr<PrefsDatabase> db(new PrefsDatabase(file, raw));
        db->readOnly_ = true;
        if (rc != SQLITE_OK) {
            db->Fail(opened, rc, "open to read");
        } else if (db->SetupReadOnly(opened)) {
            opened.db = std::move(db);
            opened.readOnly = true;
            opened.error = why;
            return opened;
        }
        opened.rows.clear();
        if (opened.failure == Failure::Unusable) {
            if (raw) opened.salvaged = db->Salvage();
            return opened;
        }
    }
    opened.error = why + "; reading it failed too (" + opened.error + ")";
    return opened;
}

// Changing the journal mode needs the file to itself and SQLite does not wait for that, so two sessions
// creating one new store would fail; this waits for its turn as long as any other statement would.
int PrefsDatabase::SwitchToWal(std::vector<std::string>& mode) {
    constexpr int kPauseMs = 10;
    int rc = SQLITE_OK;
    for (int waited = 0;; waited += kPauseMs) {
        mode.clear();
        rc = Query("PRAGMA journal_mode=WAL", mode);
        if ((rc & 0xff) != SQLITE_BUSY || waited >= kBusyTimeoutMs) return rc;
        std::this_thread::sleep_for(std::chrono::milliseconds(kPauseMs));
    }
}

bool PrefsDatabase::CheckIntegrity(Opened& opened) {
    std::vector<std::string> check;
    if (int rc = Query("PRAGMA integrity_check", check); rc != SQLITE_OK)
        return Fail(opened, rc, "integrity check");
    if (check.empty() || check[0] != "ok") {
        opened.failure = Failure::Unusable;
        opened.error = "integrity check: " + (check.empty() ? std::string("no answer") : check[0]);
        return false;
    }
    return true;
}

bool PrefsDatabase::Setup(Opened& opened, Purpose purpose) {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        // SQLite quietly opens a file it may not write read-only; saves would all fail.
        opened.failure = Failure::Unavailable;
        opened.error = "the file is read-only";
        return false;
    }
    std::vector<std::string> ignored;
    if (int rc = Query("PRAGMA synchronous=FULL", ignored); rc != SQLITE_OK)
        return Fail(opened, rc, "synchronous");

    // Look before changing anything: a file that turns out not to be ours is moved aside untouched.
    if (purpose == Purpose::Session && !CheckIntegrity(opened)) return false;
    std::vector<std::string> tables;
    const char* listTables =
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'";
    if (int rc = Query(listTables, tables); rc != SQLITE_OK) return Fail(opened, rc, "schema");
    // No tables: a new file, or one whose creation was cut short before the schema was committed.
    const bool fresh = tables.empty();
    if (!fresh && !CheckSchema(opened)) return false;

    // WAL makes each save one atomic append; FULL syncs it at every commit, so a save that returned true
    // survives a power cut, not only a killed process.
    std::vector<std::string> mode;
    if (int rc = SwitchToWal(mode); rc != SQLITE_OK) return Fail(opened, rc, "journal mode");
    if (mode.empty() || mode[0] != "wal") {
        engine::Debug::LogWarning("Prefs: " + file_.string() +
                                  " cannot use a write-ahead log (journal mode " +
                                  (mode.empty() ? std::string("?") : mode[0]) + ")");
    }
    if (fresh) {
        if (int rc = sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
            Fail(opened, rc, "create schema");
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
        if (!CheckSchema(opened)) return false;
    }
    if (!(purpose == Purpose::Session ? Load(opened) : CountRows(opened))) return false;
    return PrepareStatements(opened);
}

bool PrefsDatabase::SetupReadOnly(Opened& opened) {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (!CheckIntegrity(opened)) return false;
    std::vector<std::string> tables;
    const char* listTables =
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'";
    if (int rc = Query(listTables, tables); rc != SQLITE_OK) return Fail(opened, rc, "schema");
    if (tables.empty()) return true;  // created but never given its schema: nothing to read
    return CheckSchema(opened) && Load(opened);
}

bool PrefsDatabase::PrepareStatements(Opened& opened) {
    const std::pair<const char*, Statement*> statements[] = {
        {"BEGIN IMMEDIATE", &begin_},
        {"COMMIT", &commit_},
        {"ROLLBACK", &rollback_},
        {kUpsert, &upsert_},
        {"DELETE FROM prefs WHERE key = ?1", &deleteKey_},
        {"DELETE FROM prefs", &deleteAll_},
    };
    for (auto [sql, statement] : statements) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr);
        statement->reset(raw);
        if (rc != SQLITE_OK) return Fail(opened, rc, "prepare");
    }
    return true;
}

bool PrefsDatabase::CountRows(Opened& opened) {
    std::vector<std::string> any;
    if (int rc = Query("SELECT EXISTS(SELECT 1 FROM prefs)", any); rc != SQLITE_OK)
        return Fail(opened, rc, "count");
    opened.hasRows = !any.empty() && any[0] == "1";
    return true;
}

// Reads rows in rowid order until the scan runs into damage, then probes ever further past it until
// a readable page answers, and reads back from there towards the damage, so that one bad page costs
// only the rows stored on it.
std::vector<std::pair<std::string, PrefsValue>> PrefsDatabase::Salvage() {
    std::vector<std::pair<std::string, PrefsValue>> kept;
    // Lets SQLite read a file cut short (its header counts more pages than there are); only reads follow.
    sqlite3_exec(db_, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
    sqlite3_stmt* rawForward = nullptr;
    sqlite3_stmt* rawBackward = nullptr;
    sqlite3_prepare_v2(db_, kSalvageUp, -1, &rawForward, nullptr);
    sqlite3_prepare_v2(db_, kSalvageDown, -1, &rawBackward, nullptr);
    Statement forward(rawForward), backward(rawBackward);
    if (!forward || !backward) return kept;  // not even the table can be found

    auto take = [&](sqlite3_stmt* row) {
        PrefsValue value;
        if (DecodeRow(row, value)) kept.emplace_back(ColumnText(row, 0), std::move(value));
        return sqlite3_column_int64(row, 5);
    };
    // Reads from `start` upwards; returns the step's final code, the last rowid read and the count.
    auto scanUp = [&](sqlite3_int64 start, sqlite3_int64& last, int& count) {
        sqlite3_bind_int64(rawForward, 1, start);
        int rc;
        while ((rc = sqlite3_step(rawForward)) == SQLITE_ROW) {
            last = take(rawForward);
            ++count;
        }
        sqlite3_reset(rawForward);
        return rc;
    };
    auto scanDown = [&](sqlite3_int64 from, sqlite3_int64 floor) {
        sqlite3_bind_int64(rawBackward, 1, from);
        sqlite3_bind_int64(rawBackward, 2, floor);
        while (sqlite3_step(rawBackward) == SQLITE_ROW) take(rawBackward);
        sqlite3_reset(rawBackward);
    };

    constexpr sqlite3_int64 kLastProbe = sqlite3_int64{1} << 62;
    sqlite3_int64 cursor = 0;  // every row up to here is read or lost
    sqlite3_int64 skip = 0;
    for (;;) {
        const sqlite3_int64 start = cursor + skip;
        sqlite3_int64 last = start;
        int count = 0;
        const int rc = scanUp(start, last, count);
        // A probe past the damage answered: the rows between the damage and the probe are read back.
        if (skip > 0 && count > 0) scanDown(start, cursor);
        if (rc == SQLITE_DONE) break;
        if (count > 0) {
            cursor = last;
            skip = 1;
        } else {
            skip = skip == 0 ? 1 : skip * 2;
            if (skip > kLastProbe - cursor) break;
        }
    }
    return kept;
}

bool PrefsDatabase::CheckSchema(Opened& opened) {
    auto wrong = [&](const std::string& why) {
        opened.failure = Failure::Unusable;
        opened.error = "wrong schema: " + why;
        return false;
    };
    std::vector<std::string> version;
    if (int rc = Query("SELECT value FROM meta WHERE name = 'schema_version'", version); rc != SQLITE_OK) {
        return (rc & 0xff) == SQLITE_ERROR ? wrong(Describe(rc)) : Fail(opened, rc, "schema");
    }
    if (version.size() != 1 || version[0] != std::to_string(kSchemaVersion)) {
        return wrong("schema version " + (version.empty() ? std::string("missing") : version[0]));
    }
    // name and primary-key flag of every column, in order
    std::vector<std::string> columns;
    const char* listColumns = "SELECT name || ':' || pk FROM pragma_table_info('prefs')";
    if (int rc = Query(listColumns, columns); rc != SQLITE_OK) return Fail(opened, rc, "schema");
    const std::vector<std::string> expected{"key:1", "type:0", "ival:0", "fval:0", "sval:0"};
    if (columns != expected) return wrong("table prefs has other columns");
    return true;
}

bool PrefsDatabase::Load(Opened& opened) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_, kSelectRows, -1, &raw, nullptr);
    Statement select(raw);
    if (rc != SQLITE_OK) return Fail(opened, rc, "load");
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        std::string key = ColumnText(raw, 0);
        PrefsValue value;
        if (!DecodeRow(raw, value)) {
            // One bad row (edited by hand, say) must not cost the player everything else.
            engine::Debug::LogWarning("Prefs: ignoring the stored key \"" + key +
                                      "\": its value is unreadable");
            continue;
        }
        opened.rows.emplace_back(std::move(key), std::move(value));
    }
    if (rc != SQLITE_DONE) return Fail(opened, rc, "load");
    return true;
}

int PrefsDatabase::WriteChange(const Change& change) {
    sqlite3_stmt* statement = change.value ? upsert_.get() : deleteKey_.get();
    sqlite3_bind_text(statement, 1, change.key->data(), static_cast<int>(change.key->size()), SQLITE_STATIC);
    if (change.value) {
        const PrefsValue& value = *change.value;
        sqlite3_bind_int(statement, 2, static_cast<int>(TypeOf(value)));
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int64(statement, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_int64(statement, 3, std::bit_cast<std::uint32_t>(*f));
            sqlite3_bind_double(statement, 4, static_cast<double>(*f));
        } else {
            const std::string& s = std::get<std::string>(value);
            sqlite3_bind_text(statement, 5, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
    }
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool PrefsDatabase::Write(bool clearAll, std::span<const Change> changes, std::string& error) {
    auto run = [](sqlite3_stmt* statement) {
        int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    };
    if (readOnly_) {
        error = "the connection can only read";
        return false;
    }
    int rc = run(begin_.get());
    if (rc == SQLITE_OK && clearAll) rc = run(deleteAll_.get());
    for (size_t i = 0; rc == SQLITE_OK && i < changes.size(); ++i) rc = WriteChange(changes[i]);
    if (rc == SQLITE_OK) rc = run(commit_.get());
    if (rc == SQLITE_OK) return true;

    error = Describe(rc);
    if (!sqlite3_get_autocommit(db_)) run(rollback_.get());
    return false;
}

}  // namespace platform
