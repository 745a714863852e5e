#include "platform/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <cerrno>
#include <cmath>
#include <limits>

#include "engine/log/Debug.h"
#include "platform/files/FileSystem.h"

namespace platform {

namespace {

// How long a save or an open waits for another connection to let go of the file. Only one game runs
// at a time, so this is a rare case, and a save must not stall a frame for long.
constexpr int kBusyTimeoutMs = 1000;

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

// A failure that says nothing about the file's content: another process holds it, memory ran out, or
// we may not write here. Moving such a file aside would hide good progress, so it is left alone.
bool SaysNothingAboutContent(int rc, int systemError) {
    if (systemError == EACCES || systemError == EPERM || systemError == EROFS) return true;
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_INTERRUPT:
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return true;
        default:
            return false;
    }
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
    const bool blameFile =
        FileSystem::Exists(file_) && !SaysNothingAboutContent(rc, sqlite3_system_errno(db_));
    opened.failure = blameFile ? Failure::Unusable : Failure::Unavailable;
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

PrefsDatabase::Opened PrefsDatabase::Open(const std::filesystem::path& file) {
    Opened opened;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<PrefsDatabase> db(new PrefsDatabase(file, raw));  // owns the handle even on failure
    if (rc != SQLITE_OK) {
        db->Fail(opened, rc, "open");
        return opened;
    }
    if (!db->Setup(opened)) {
        opened.rows.clear();
        // Leave a damaged file exactly as it is for whoever looks at it later.
        if (opened.failure == Failure::Unusable)
            sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return opened;
    }
    opened.db = std::move(db);
    return opened;
}

bool PrefsDatabase::Setup(Opened& opened) {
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
    std::vector<std::string> check;
    if (int rc = Query("PRAGMA integrity_check", check); rc != SQLITE_OK)
        return Fail(opened, rc, "integrity check");
    if (check.empty() || check[0] != "ok") {
        opened.failure = Failure::Unusable;
        opened.error = "integrity check: " + (check.empty() ? std::string("no answer") : check[0]);
        return false;
    }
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
    if (int rc = Query("PRAGMA journal_mode=WAL", mode); rc != SQLITE_OK)
        return Fail(opened, rc, "journal mode");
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
    if (!Load(opened)) return false;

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
    int rc = sqlite3_prepare_v2(db_, "SELECT key, type, ival, fval, sval FROM prefs", -1, &raw, nullptr);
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
