/*
 * Keeps preferences in an in-memory map and brings a database file up to date from it. Opening
 * fills the map from the file's rows, or from rows rescued out of a damaged file. Setters and
 * deletes change the map first and then note the key in a dirty list; Save() looks each noted key
 * up again and hands the results to the database as one batch. A store without a writable
 * connection keeps its changes pending, and Save() tries to reconnect first. Once detached_ is
 * set, saving is refused for the rest of the store's life.
 */
#include "platform/prefs/PrefsStore.h"

#include <algorithm>
#include <ctime>

#include "engine/log/Debug.h"
#include "platform/files/FileSystem.h"
#include "platform/prefs/PrefsDatabase.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Local time as eight digits, a dash and six digits: 15 characters, well within the 32-byte
// buffer. It resolves only to the second, so callers needing a unique name must add to it.
std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Moves the store and its -wal and -shm out of the way, keeping them for a later look; a fresh
// store must never pick up the old log.
FileResult MoveAside(const fs::path& file, fs::path& aside) {
    const std::string base = file.string() + ".corrupt-" + Timestamp();
    aside = base;
    // Two moves within one second would share a name, so the second gets "-2", the next "-3". The
    // "-wal" name is tested too, because a log left there alone would otherwise be taken for part
    // of this copy.
    for (int n = 2; FileSystem::Exists(aside) || FileSystem::Exists(aside.string() + "-wal"); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    if (FileResult moved = FileSystem::Move(file, aside); !moved) return moved;
    // The side files keep the main file's new name plus their suffix, which is how SQLite finds
    // them. A missing one is normal; one that cannot be moved fails the whole call, so the caller
    // does not create a new store beside an old log.
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path side = file.string() + suffix;
        if (!FileSystem::Exists(side)) continue;
        if (FileResult moved = FileSystem::Move(side, aside.string() + suffix); !moved) return moved;
    }
    return FileResult::Success();
}

}  // namespace

PrefsStore::PrefsStore(fs::path file, std::unique_ptr<PrefsDatabase> db, bool fromFile)
    : file_(std::move(file)), db_(std::move(db)), fromFile_(fromFile) {}

PrefsStore::~PrefsStore() = default;

std::unique_ptr<PrefsStore> PrefsStore::InMemory() {
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<PrefsStore>(new PrefsStore({}, nullptr, false));
}

bool PrefsStore::writable() const { return db_ && !db_->readOnly(); }

std::unique_ptr<PrefsStore> PrefsStore::StartFresh(const fs::path& file, PrefsDatabase::Opened opened) {
    // Must be taken before the next line moves opened.db away, or it would always be false.
    const bool read = opened.db != nullptr;
    std::unique_ptr<PrefsStore> store(new PrefsStore(file, std::move(opened.db), read));
    store->values_.reserve(opened.rows.size());
    for (auto& [key, value] : opened.rows) store->values_.insert_or_assign(std::move(key), std::move(value));
    return store;
}

std::unique_ptr<PrefsStore> PrefsStore::OpenFile(const fs::path& folder) {
    const fs::path file = folder / kFileName;
    // Unlike InMemory(), this store remembers its path, so a later Save() can still try to reach
    // the file.
    auto inMemory = [&](const std::string& why) {
        engine::Debug::LogError("Prefs: " + why + "; this session's preferences are kept in memory only");
        return std::unique_ptr<PrefsStore>(new PrefsStore(file, nullptr, false));
    };
    if (FileResult made = FileSystem::MakeDirectory(folder, fs::perms::owner_all); !made) {
        return inMemory("cannot create the store folder (" + made.error + ")");
    }

    PrefsDatabase::Opened opened = PrefsDatabase::Open(file);
    std::vector<std::pair<std::string, PrefsValue>> salvaged;
    if (opened.failure == PrefsDatabase::Failure::Unusable) {
        // Taken out now because the second Open() below overwrites the whole result.
        salvaged = std::move(opened.salvaged);
        const std::string kept = std::to_string(salvaged.size()) + " keys that could still be read";
        fs::path aside;
        if (FileResult moved = MoveAside(file, aside); !moved) {
            auto store = inMemory("the store " + file.string() + " is unusable (" + opened.error +
                                  ") and could not be moved aside (" + moved.error + "); kept the " + kept);
            // The unusable file may still be at this path, so Save() must refuse instead of
            // reconnecting to it.
            store->detached_ = true;
            for (auto& [key, value] : salvaged) store->Put(key, std::move(value));
            return store;
        }
        engine::Debug::LogError("Prefs: the store " + file.string() + " is unusable (" + opened.error +
                                "); moved it aside to " + aside.string() +
                                " and started a fresh store with the " + kept);
        opened = PrefsDatabase::Open(file);
    }
    if (!opened.db) {
        auto store = inMemory("cannot open the store " + file.string() + " (" + opened.error + ")");
        // Put() marks the rescued keys dirty, so they reach the file if a later Save() manages to
        // open it.
        for (auto& [key, value] : salvaged) store->Put(key, std::move(value));
        return store;
    }
    if (opened.readOnly) {
        engine::Debug::LogError("Prefs: the store " + file.string() + " can only be read (" + opened.error +
                                "); the player's state is loaded and this session's changes are kept in "
                                "memory until it can be saved");
    }
    auto store = StartFresh(file, std::move(opened));
    // The fresh map lacks these keys, so Put() marks them as changes. Saving at once puts them in
    // the new file instead of leaving them only in the one moved aside; if that fails they stay
    // pending.
    if (!salvaged.empty()) {
        for (auto& [key, value] : salvaged) store->Put(key, std::move(value));
        store->Save();
    }
    return store;
}

// A writable connection for a store that has none. A store that read nothing may only write into a
// file that holds nothing either: anything else is a player this session never saw.
bool PrefsStore::Reconnect(std::string& error) {
    PrefsDatabase::Opened opened = PrefsDatabase::Open(file_, PrefsDatabase::Purpose::Save);
    if (!opened.db) {
        error = opened.error;
        return false;
    }
    // A store opened read-only has fromFile_ set and passes: it knows the file's rows and writes
    // only its changes over them. Refusing leaves `error` empty, since the reason is logged here
    // and Save() sees detached_.
    if (!fromFile_ && opened.hasRows) {
        detached_ = true;
        engine::Debug::LogError("Prefs: the store " + file_.string() +
                                " can be written again, but it holds a player this session could not read; "
                                "this session's changes are not written over it");
        return false;
    }
    db_ = std::move(opened.db);
    fromFile_ = true;
    return true;
}

// The transparent hash and comparison let a string_view be looked up without building a string.
// The pointer leads into the map and holds until that key is erased or the map cleared.
const PrefsValue* PrefsStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int PrefsStore::GetInt(std::string_view key, int def) const {
    const PrefsValue* value = Find(key);
    // Types are not converted: a key stored as float 3 gives the default here.
    const int* i = value ? std::get_if<int>(value) : nullptr;
    return i ? *i : def;
}

float PrefsStore::GetFloat(std::string_view key, float def) const {
    const PrefsValue* value = Find(key);
    const float* f = value ? std::get_if<float>(value) : nullptr;
    return f ? *f : def;
}

std::string PrefsStore::GetString(std::string_view key, const std::string& def) const {
    const PrefsValue* value = Find(key);
    const std::string* s = value ? std::get_if<std::string>(value) : nullptr;
    return s ? *s : def;
}

void PrefsStore::MarkDirty(std::string_view key) {
    // Only the first dirtyCount_ slots count. Later ones still hold keys from earlier saves, and
    // matching one would lose the new change.
    for (size_t i = 0; i < dirtyCount_; ++i)
        if (dirty_[i] == key) return;
    if (dirtyCount_ == dirty_.size()) {
        // A slot serves other keys after each save: made with room for a long key, it takes them
        // in place instead of growing the first time a longer one comes (a write in mid-race).
        dirty_.emplace_back();
        dirty_.back().reserve(kDirtyKeyRoom);
    }
    dirty_[dirtyCount_].assign(key);
    ++dirtyCount_;
}

void PrefsStore::Put(std::string_view key, PrefsValue value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // The comparison is with the map, not the file: a value going from 1 to 2 and back to 1
        // before a save stays marked and is written again.
        if (SameValue(it->second, value)) return;  // the file already holds it, or it is pending anyway
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    MarkDirty(key);
}

void PrefsStore::SetInt(std::string_view key, int value) { Put(key, value); }
void PrefsStore::SetFloat(std::string_view key, float value) { Put(key, value); }

// A text already stored as text is compared and rewritten in place (no new string for a save
// that changes nothing, or a value that fits the old one's room).
void PrefsStore::SetString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    // Null for a missing key as well as for one of another type; Put() handles both.
    auto* held = it != values_.end() ? std::get_if<std::string>(&it->second) : nullptr;
    if (!held) return Put(key, std::string(value));
    if (*held == value) return;
    held->assign(value);
    MarkDirty(key);
}

bool PrefsStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void PrefsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    // The key is now marked but absent from the map, which is how Save() recognises a deletion.
    // Deleting an unknown key marks nothing.
    MarkDirty(key);
}

void PrefsStore::DeleteAll() {
    values_.clear();
    // Earlier changes are pointless once the file is cleared. Later ones are marked anew: set a,
    // DeleteAll(), set b leaves the clear and b pending, so DirtyCount() is 2.
    dirtyCount_ = 0;
    clearAll_ = true;
}

bool PrefsStore::Save() {
    if (file_.empty()) {
        dirtyCount_ = 0;
        clearAll_ = false;
        return true;
    }
    if (detached_) return false;
    const std::string& path = file_.string();
    std::string error;
    // Runs even with nothing pending, so Save() returns false while the file cannot be opened for
    // writing.
    if (!writable() && !Reconnect(error)) {
        if (!detached_) {
            engine::Debug::LogError("Prefs: saving " + std::to_string(DirtyCount()) + " changes to " + path +
                                    " failed (" + error + "); they are kept for the next save");
        }
        return false;
    }
    if (dirtyCount_ == 0 && !clearAll_) return true;

    changes_.clear();
    // After setting a to 5 and deleting b, the batch is a with a pointer to 5 and b with null. The
    // entries point into dirty_ and values_, so neither may change before Write() returns.
    for (size_t i = 0; i < dirtyCount_; ++i) changes_.push_back({&dirty_[i], Find(dirty_[i])});
    if (!db_->Write(clearAll_, changes_, error)) {
        engine::Debug::LogError("Prefs: saving " + std::to_string(DirtyCount()) + " changes to " + path +
                                " failed (" + error + "); they are kept for the next save");
        return false;
    }
    dirtyCount_ = 0;
    clearAll_ = false;
    return true;
}

size_t PrefsStore::DirtyCount() const { return dirtyCount_ + (clearAll_ ? 1 : 0); }

std::vector<std::string> PrefsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) keys.push_back(entry.first);
    // The map's own order is unspecified.
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace platform
