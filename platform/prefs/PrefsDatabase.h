#pragma once
// The SQLite file behind a PrefsStore: opening and checking it, loading every row, and writing a batch
// of changes in one transaction. Used only by PrefsStore.
//
// Only SQLite's own verdicts on the content (the file is no database, a page is damaged, the integrity
// check fails) and a schema that is not ours make a file Unusable. Everything else (a full disk, too
// many open files, a read-only folder, another process holding the lock) says nothing about the
// player's data: the file is Unavailable, left exactly as it is, and opened read-only if that works.

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/prefs/PrefsValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class PrefsDatabase {
  public:
    enum class Failure {
        None,
        Unusable,     // the file is there but is no store of ours: not a database, damaged, other schema
        Unavailable,  // nothing wrong with the file as far as we know (full disk, no descriptors, busy)
    };

    enum class Purpose {
        Session,  // check the whole file and load every row; fall back to reading only
        Save,     // a writable connection for a save, quickly: no integrity check, no rows loaded
    };

    struct Opened {
        std::unique_ptr<PrefsDatabase> db;  // null on failure
        Failure failure = Failure::None;
        std::string error;
        std::vector<std::pair<std::string, PrefsValue>> rows;
        // The connection can only read (read-only file or folder, no room for the write-ahead log);
        // `error` says why.
        bool readOnly = false;
        // Save: whether the file holds any key.
        bool hasRows = false;
        // Unusable: the rows that could still be read before the damage, for a fresh store.
        std::vector<std::pair<std::string, PrefsValue>> salvaged;
    };

    // A key to write with its value, or to delete when value is null.
    struct Change {
        const std::string* key;
        const PrefsValue* value;
    };

    static constexpr int kSchemaVersion = 1;

    // Opens or creates the file and checks its schema. Session: also checks its integrity and loads
    // every row, and when no writable connection can be had, opens it read-only instead.
    static Opened Open(const std::filesystem::path& file, Purpose purpose = Purpose::Session);

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // One transaction: all of it is stored, or nothing (and `error` says why).
    bool Write(bool clearAll, std::span<const Change> changes, std::string& error);

    const std::filesystem::path& file() const { return file_; }
    bool readOnly() const { return readOnly_; }

  private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    PrefsDatabase(std::filesystem::path file, sqlite3* db) : file_(std::move(file)), db_(db) {}

    static Opened OpenWritable(const std::filesystem::path& file, Purpose purpose);
    static Opened OpenReadOnly(const std::filesystem::path& file, const std::string& why);
    bool Setup(Opened& opened, Purpose purpose);
    bool SetupReadOnly(Opened& opened);
    bool CheckIntegrity(Opened& opened);
    int SwitchToWal(std::vector<std::string>& mode);
    bool PrepareStatements(Opened& opened);
    bool CountRows(Opened& opened);
    std::vector<std::pair<std::string, PrefsValue>> Salvage();
    bool CheckSchema(Opened& opened);
    bool Load(Opened& opened);
    bool Fail(Opened& opened, int rc, const std::string& what) const;
    int Query(const char* sql, std::vector<std::string>& firstColumn);
    int WriteChange(const Change& change);
    std::string Describe(int rc) const;

    std::filesystem::path file_;
    sqlite3* db_;
    bool readOnly_ = false;
    Statement begin_, commit_, rollback_, upsert_, deleteKey_, deleteAll_;
};

}  // namespace platform
