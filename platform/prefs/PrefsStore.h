#pragma once
// The key-value preferences store the game keeps the player's state in: int, float and string values
// under UTF-8 keys. Reads and writes work on an in-memory map; Save() writes what changed since the
// last save to prefs.sqlite in one transaction, so the file always holds one whole save or the one
// before it. Nothing is written until Save() (the game saves on pause and quit), and destroying the
// store does not save. Not thread-safe: the game uses it from the main thread.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/prefs/PrefsDatabase.h"
#include "platform/prefs/PrefsValue.h"

namespace platform {

class PrefsStore {
  public:
    static constexpr const char* kFileName = "prefs.sqlite";

    // The store in `folder`/prefs.sqlite, created with the folder if missing. A file SQLite calls
    // damaged (not a database, bad pages, failed integrity check) or of another schema is logged,
    // every row that still reads is kept, the file is moved aside as prefs.sqlite.corrupt-YYYYMMDD-HHMMSS
    // (with its -wal and -shm) and a fresh store holding the kept rows replaces it. Any other failure
    // leaves the file as it is: it is opened read-only if it can be read (persistent(), not
    // writable()), else the store starts empty in memory (not persistent()). Either way the session's
    // changes wait in memory and each Save() tries the file again.
    static std::unique_ptr<PrefsStore> OpenFile(const std::filesystem::path& folder);
    // A store that never touches a file; Save() always succeeds.
    static std::unique_ptr<PrefsStore> InMemory();

    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // A missing key, or one stored with another type, gives the default.
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;
    std::string GetString(std::string_view key, const std::string& def = "") const;

    // Setting a key with another type replaces its value and type.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the changed and deleted keys (after a DeleteAll: clears the file first) in one
    // transaction. True when they are stored. On failure everything stays pending, so the next Save()
    // writes it again. A store that is not writable() first tries to open the file for writing; one
    // that started empty in memory never writes over a file that holds keys it did not read.
    bool Save();

    // Changes waiting for Save(): changed or deleted keys, plus one for a pending DeleteAll.
    size_t DirtyCount() const;
    // Every key, sorted by bytes (for tools and tests).
    std::vector<std::string> Keys() const;

    // The values were read from the file: false for InMemory() and for a store that could not read it.
    bool persistent() const { return fromFile_; }
    // A save can reach the file now: false while it can only be read or could not be opened.
    bool writable() const;

  private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };

    PrefsStore(std::filesystem::path file, std::unique_ptr<PrefsDatabase> db, bool fromFile);
    static std::unique_ptr<PrefsStore> StartFresh(const std::filesystem::path& file,
                                                  PrefsDatabase::Opened opened);
    bool Reconnect(std::string& error);
    void Put(std::string_view key, PrefsValue value);
    const PrefsValue* Find(std::string_view key) const;

    std::filesystem::path file_;  // empty for InMemory()
    std::unique_ptr<PrefsDatabase> db_;
    bool fromFile_;
    // The file holds a player this session never read, or cannot be moved out of the way: it is never
    // written.
    bool detached_ = false;
    std::unordered_map<std::string, PrefsValue, KeyHash, std::equal_to<>> values_;
    // The keys changed since the last save: the first dirtyCount_ entries. The slots and their
    // strings are kept between saves, so a steady save allocates nothing.
    static constexpr size_t kDirtyKeyRoom = 64;
    std::vector<std::string> dirty_;
    size_t dirtyCount_ = 0;
    std::vector<PrefsDatabase::Change> changes_;
    void MarkDirty(std::string_view key);
    bool clearAll_ = false;
};

}  // namespace platform
