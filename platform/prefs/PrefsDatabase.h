#pragma once
// The SQLite file behind a PrefsStore: opening and checking it, loading every row, and writing a batch
// of changes in one transaction. Used only by PrefsStore.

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
        Unavailable,  // nothing wrong with the file as far as we know (busy, out of memory, cannot create)
    };

    struct Opened {
        std::unique_ptr<PrefsDatabase> db;  // null on failure
        Failure failure = Failure::None;
        std::string error;
        std::vector<std::pair<std::string, PrefsValue>> rows;
    };

    // A key to write with its value, or to delete when value is null.
    struct Change {
        const std::string* key;
        const PrefsValue* value;
    };

    static constexpr int kSchemaVersion = 1;

    // Opens or creates the file, checks its integrity and schema, and loads every row.
    static Opened Open(const std::filesystem::path& file);

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // One transaction: all of it is stored, or nothing (and `error` says why).
    bool Write(bool clearAll, std::span<const Change> changes, std::string& error);

    const std::filesystem::path& file() const { return file_; }

  private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    PrefsDatabase(std::filesystem::path file, sqlite3* db) : file_(std::move(file)), db_(db) {}

    bool Setup(Opened& opened);
    bool CheckSchema(Opened& opened);
    bool Load(Opened& opened);
    bool Fail(Opened& opened, int rc, const std::string& what) const;
    int Query(const char* sql, std::vector<std::string>& firstColumn);
    int WriteChange(const Change& change);
    std::string Describe(int rc) const;

    std::filesystem::path file_;
    sqlite3* db_;
    Statement begin_, commit_, rollback_, upsert_, deleteKey_, deleteAll_;
};

}  // namespace platform
