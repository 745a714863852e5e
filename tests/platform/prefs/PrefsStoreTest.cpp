/*
 * Checks a typed key-value store, kept in an SQLite file or in memory, through its own calls and
 * through a separate SQLite connection that inspects or damages the file. Changes stay pending
 * until Save, so the file tests mostly set values, save, open a second store on the same folder
 * and compare. The parameterised tests hold both kinds of store to the same behaviour; the later
 * ones cover exact storage, several writers, failed saves, damaged files, fallback to memory and a
 * process killed while saving. Log captures are created before the call under test, because the
 * messages tell a repaired or skipped item from a plain success.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <limits>
#include <random>

#include "engine/log/Debug.h"
#include "platform/files/FileSystem.h"
#include "platform/prefs/PrefsStore.h"
#include "tests/platform/files/TempFolder.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using platform::FileSystem;
using platform::PrefsStore;

namespace {

// Direct access to the file, to look at it and to damage it the way the outside world can.
class RawDb {
  public:
    // sqlite3_open creates the file once something is written if it does not exist, which the case
    // with a foreign database relies on. The result is not looked at here; a failed open shows up
    // in the first Exec.
    explicit RawDb(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
    // SQLite refuses to close a connection that still has statements, so Text and Double finalize
    // theirs on every path.
    ~RawDb() { sqlite3_close(db_); }
    void Exec(const std::string& sql) {
        // SQLite allocates the message only on failure and the caller owns it. sqlite3_free
        // accepts null, so the success path needs no branch.
        char* error = nullptr;
        int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
        EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (error ? error : "");
        sqlite3_free(error);
    }
    std::string Text(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr);
        std::string text = "<none>";
        if (statement && sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* value = sqlite3_column_text(statement, 0);
            // The text belongs to the statement and dies with sqlite3_finalize, so it is copied
            // first.
            text = value ? reinterpret_cast<const char*>(value) : "<null>";
        }
        sqlite3_finalize(statement);
        return text;
    }
    double Double(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr);
        // Marks a failed query or a missing row. A NULL column does not give this value: SQLite
        // reads it as 0.0.
        double value = -12345;
        if (statement && sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_double(statement, 0);
        sqlite3_finalize(statement);
        return value;
    }

  private:
    sqlite3* db_ = nullptr;
};

// Each call to Open builds a new store on the same folder, so two live results act as two separate
// users of one file. Tests use that to see what has really reached the disk.
class TempFolder : public TempFolderTest {
  protected:
    fs::path File() const { return dir_ / PrefsStore::kFileName; }
    std::unique_ptr<PrefsStore> Open() const { return PrefsStore::OpenFile(dir_); }
    // Also finds the "-shm" and "-wal" companions of a moved database, since their names contain
    // the same marker. The order is that of FileSystem::List; the damage test counts on the
    // database itself coming first.
    std::vector<std::string> AsideFiles() const {
        std::vector<std::string> aside;
        for (const std::string& name : FileSystem::List(dir_).value) {
            if (name.find(".corrupt-") != std::string::npos) aside.push_back(name);
        }
        return aside;
    }
};

// Floats are compared by bit pattern because == would fail for NaN, which differs from itself, and
// would accept 0.0 for -0.0, whose sign bit makes it 0x80000000.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// The same behaviour whether the store is backed by a file or lives in memory.
class PrefsStoreKinds : public TempFolder, public ::testing::WithParamInterface<bool> {
  protected:
    std::unique_ptr<PrefsStore> Make() const { return GetParam() ? Open() : PrefsStore::InMemory(); }
};

TEST_P(PrefsStoreKinds, TypesAndDefaults) {
    auto store = Make();
    EXPECT_EQ(store->persistent(), GetParam());
    store->SetInt("coins", 7);
    store->SetFloat("volume", 0.75f);
    store->SetString("名字", "骑手");
    store->SetString("empty", "");

    // A row probes one key with all three getters, so a value must show up under its own type and
    // nowhere else. The key "empty" tells a stored empty string from a missing key, and "Coins"
    // shows that keys are case-sensitive.
    struct Row {
        const char* key;
        bool has;
        int i;
        float f;
        const char* s;
    };
    // Defaults are -1, -1 and "def": a typed read of a key stored with another type gives the default.
    const Row rows[] = {
        {"coins", true, 7, -1.0f, "def"},     {"volume", true, -1, 0.75f, "def"},
        {"名字", true, -1, -1.0f, "骑手"},    {"empty", true, -1, -1.0f, ""},
        {"missing", false, -1, -1.0f, "def"}, {"Coins", false, -1, -1.0f, "def"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(store->HasKey(row.key), row.has);
        EXPECT_EQ(store->GetInt(row.key, -1), row.i);
        EXPECT_EQ(store->GetFloat(row.key, -1.0f), row.f);
        EXPECT_EQ(store->GetString(row.key, "def"), row.s);
    }
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetFloat("missing"), 0.0f);
    EXPECT_EQ(store->GetString("missing"), "");
    // The keys were set in the order coins, volume, 名字, empty, but come back sorted. Byte order
    // puts the UTF-8 key last, as its first byte is above any ASCII letter.
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"coins", "empty", "volume", "名字"}));

    // Setting with another type replaces the type.
    store->SetString("coins", "7");
    EXPECT_EQ(store->GetInt("coins", -1), -1);
    EXPECT_EQ(store->GetString("coins"), "7");
    store->SetInt("coins", 8);
    EXPECT_EQ(store->GetInt("coins"), 8);
    EXPECT_EQ(store->GetString("coins", "def"), "def");

    store->DeleteKey("volume");
    store->DeleteKey("never-there");
    EXPECT_FALSE(store->HasKey("volume"));
    EXPECT_EQ(store->GetFloat("volume", 2.0f), 2.0f);
    // A store made in memory on purpose also reports success and clears its count, unlike one that
    // fell back to memory because its file could not be used.
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(store->DirtyCount(), 0u);

    store->DeleteAll();
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_FALSE(store->HasKey("coins"));
    // Set after the wipe but before the save: the wipe must take effect first, or this key would
    // be lost with the old ones.
    store->SetInt("after", 1);
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"after"});
    if (GetParam()) {
        EXPECT_EQ(Open()->Keys(), std::vector<std::string>{"after"});
    }
}

TEST_P(PrefsStoreKinds, DirtyCountFollowsRealChanges) {
    auto store = Make();
    store->SetInt("a", 1);
    store->SetInt("a", 2);
    store->SetFloat("b", 1.0f);
    // Keys are counted, not calls: "a" was set twice and counts once, "b" adds the second.
    EXPECT_EQ(store->DirtyCount(), 2u);
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(store->DirtyCount(), 0u);

    store->SetInt("a", 2);        // what is stored already
    store->SetFloat("b", 1.0f);   // likewise
    store->DeleteKey("missing");  // nothing to delete
    EXPECT_EQ(store->DirtyCount(), 0u);
    store->SetFloat("b", -1.0f);
    store->SetInt("b", 1);  // another type is a change
    store->DeleteKey("a");
    EXPECT_EQ(store->DirtyCount(), 2u);
    store->DeleteAll();
    // The wipe takes the place of the two pending keys and counts as one change itself, so the
    // count goes from 2 to 1. Setting "c" then makes it 2 again.
    EXPECT_EQ(store->DirtyCount(), 1u);
    store->SetInt("c", 1);
    EXPECT_EQ(store->DirtyCount(), 2u);
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(store->DirtyCount(), 0u);

    // Texts: the same text is no change, a shorter or longer one is, and so is an int key
    // written as text; the store reads back the last of each.
    store->SetString("s", "638700000000000000");
    ASSERT_TRUE(store->Save());
    store->SetString("s", "638700000000000000");
    EXPECT_EQ(store->DirtyCount(), 0u);
    // The first text is a mere prefix of the stored one, and the second has the stored length but
    // another last digit, so neither length nor leading characters alone decide equality. Both
    // writes hit the same key: "s" and "c" make 2.
    store->SetString("s", "6387");
    store->SetString("s", "638700000000000001");
    store->SetString("c", "1");
    EXPECT_EQ(store->DirtyCount(), 2u);
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(store->GetString("s", ""), "638700000000000001");
    EXPECT_EQ(store->GetString("c", ""), "1");
}

// Bool() runs the suite with false and true. The name function puts "Memory" or "File" in the test
// names instead of an index.
INSTANTIATE_TEST_SUITE_P(Prefs, PrefsStoreKinds, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

using PrefsStoreFile = TempFolder;

TEST_F(PrefsStoreFile, ValuesSurviveReopeningExactly) {
    // SQLite stores a bound NaN as NULL, so NaN cannot come back from the REAL column alone. The
    // last value is 2^24 + 1, which a float cannot hold: it is rounded to 16777216 before the
    // store sees it, and that is what must return.
    const std::pair<const char*, float> floats[] = {
        {"f.tenth", 0.1f},
        {"f.negzero", -0.0f},
        {"f.nan", std::numeric_limits<float>::quiet_NaN()},
        {"f.inf", std::numeric_limits<float>::infinity()},
        {"f.-inf", -std::numeric_limits<float>::infinity()},
        {"f.denorm", std::numeric_limits<float>::denorm_min()},
        {"f.max", std::numeric_limits<float>::max()},
        {"f.lowest", std::numeric_limits<float>::lowest()},
        {"f.big", 16777217.0f},
    };
    // The explicit length keeps the NUL and the "b"; built from the literal alone the string would
    // end after "a".
    const std::string nul("a\0b", 3);
    const std::string big(100000, 'x');
    // Pasted into an SQL text this would close the quote and drop the table. It serves as key and
    // as value, so both must be passed as data.
    const std::string injection = "x'); DROP TABLE prefs;--";
    {
        LogCapture capture;
        auto store = Open();
        ASSERT_TRUE(store->persistent());
        EXPECT_TRUE(capture.Errors().empty());
        for (auto [key, value] : floats) store->SetFloat(key, value);
        store->SetInt("i.max", std::numeric_limits<int>::max());
        store->SetInt("i.min", std::numeric_limits<int>::min());
        store->SetString("最小版本号", "1.0.3");
        store->SetString("list", "a,b,c,");
        store->SetString("nul", nul);
        store->SetString(nul, "key with a NUL");
        store->SetString("big", big);
        store->SetString(injection, injection);
        store->SetString("", "empty key");
        ASSERT_TRUE(store->Save());
    }
    auto store = Open();
    // The default 5.0 equals none of the listed values, so a lost key cannot pass for a stored
    // one.
    for (auto [key, value] : floats) EXPECT_EQ(Bits(store->GetFloat(key, 5.0f)), Bits(value)) << key;
    EXPECT_EQ(store->GetInt("i.max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->GetInt("i.min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetString("最小版本号"), "1.0.3");
    EXPECT_EQ(store->GetString("list"), "a,b,c,");
    EXPECT_EQ(store->GetString("nul"), nul);
    EXPECT_EQ(store->GetString(nul), "key with a NUL");
    EXPECT_EQ(store->GetString("big"), big);
    EXPECT_EQ(store->GetString(injection), injection);
    EXPECT_EQ(store->GetString(""), "empty key");
    // Nine floats and nine other keys, the empty key and the one with a NUL included, make 18. A
    // key cut at its NUL or merged with another would lower the number.
    EXPECT_EQ(store->Keys().size(), std::size(floats) + 9);

    // The file is readable with ordinary tools: floats as the double of the float, UTF-8 keys.
    RawDb raw(File());
    // The double nearest to 0.1 differs from the float 0.1 widened to double, so the expected
    // value has to go through float as well.
    EXPECT_EQ(raw.Double("SELECT fval FROM prefs WHERE key = 'f.tenth'"), static_cast<double>(0.1f));
    EXPECT_EQ(raw.Text("SELECT sval FROM prefs WHERE key = '最小版本号'"), "1.0.3");
    EXPECT_EQ(raw.Text("SELECT value FROM meta WHERE name = 'schema_version'"), "1");
    // WAL mode is recorded in the database file, so this separate connection sees what the store
    // chose.
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
}

TEST_F(PrefsStoreFile, SaveWritesOnlyWhatChangedAndNothingBefore) {
    auto a = Open();
    a->SetInt("x", 1);
    a->SetInt("y", 1);
    EXPECT_FALSE(Open()->HasKey("x")) << "nothing is written before Save";
    ASSERT_TRUE(a->Save());
    EXPECT_EQ(Open()->GetInt("x"), 1);

    // Another writer changes x; a's next save of y alone must not put its stale x back.
    {
        auto b = Open();
        b->SetInt("x", 2);
        ASSERT_TRUE(b->Save());
    }
    a->SetInt("y", 5);
    ASSERT_TRUE(a->Save());
    ASSERT_TRUE(a->Save());  // nothing pending: writes nothing
    auto c = Open();
    EXPECT_EQ(c->GetInt("x"), 2);
    EXPECT_EQ(c->GetInt("y"), 5);

    // A delete waits for Save like a set does, and removes this one row: the x written by the
    // other store must still be 2 afterwards.
    a->DeleteKey("y");
    ASSERT_TRUE(a->Save());
    EXPECT_FALSE(Open()->HasKey("y"));
    EXPECT_EQ(Open()->GetInt("x"), 2);
}

TEST_F(PrefsStoreFile, FailedSaveKeepsEverythingForTheNextSave) {
    auto store = Open();
    store->SetInt("a", 1);
    store->SetInt("c", 3);
    ASSERT_TRUE(store->Save());

    // Leaves two pending changes, the wipe and "b". The wipe has to survive the failed save too,
    // which is what the rest of the test is after.
    store->DeleteAll();
    store->SetInt("b", 2);
    const char* schema =
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER, ival INTEGER, fval REAL, sval TEXT)";
    {
        // Removing the table behind the store's back makes its next write fail. The scope closes
        // this connection before Save runs.
        RawDb raw(File());
        raw.Exec("DROP TABLE prefs");
    }
    {
        LogCapture capture;
        EXPECT_FALSE(store->Save());
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "kept for the next save"));
    }
    EXPECT_EQ(store->DirtyCount(), 2u);
    {
        RawDb raw(File());
        raw.Exec(schema);
        // Puts the old rows back as if the failed save had never touched them. If the retry wrote
        // "b" but had forgotten the wipe, the reopened store would list a, b and c.
        raw.Exec("INSERT INTO prefs VALUES('a', 1, 1, NULL, NULL), ('c', 1, 3, NULL, NULL)");
    }
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(store->DirtyCount(), 0u);
    auto reopened = Open();
    EXPECT_EQ(reopened->Keys(), std::vector<std::string>{"b"});
    EXPECT_EQ(reopened->GetInt("b"), 2);
}

// Writes a file that looks like what the outside world leaves behind.
using Damage = void (*)(const fs::path& folder, const fs::path& file);

// The long values spread 400 keys over many database pages, so cutting the file in half loses some
// rows and spares others. The store is destroyed on return, before the caller touches the file.
void MakeStore(const fs::path& folder, int keys) {
    auto store = PrefsStore::OpenFile(folder);
    for (int i = 0; i < keys; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'v'));
    ASSERT_TRUE(store->Save());
}

TEST_F(PrefsStoreFile, UnusableFileIsMovedAsideAndAFreshStoreWorks) {
    struct Case {
        const char* name;
        Damage damage;
        bool movedAside;
        // How many of the stored keys the fresh store must keep.
        size_t minKept = 0, maxKept = 0;
    };
    const Case cases[] = {
        {"random bytes with a stray log",
         [](const fs::path&, const fs::path& file) {
             std::mt19937 rng(7);
             std::string bytes(8192, '\0');
             for (char& c : bytes) c = static_cast<char>(rng());
             ASSERT_TRUE(FileSystem::WriteAtomic(file, bytes));
             // SQLite looks for its log and shared memory under these names. They must move away
             // with the database, or the fresh one would start next to files that are not its own.
             ASSERT_TRUE(FileSystem::WriteAtomic(file.string() + "-wal", std::string_view("junk log")));
             ASSERT_TRUE(FileSystem::WriteAtomic(file.string() + "-shm", std::string_view("junk shm")));
         },
         true},
        {"truncated database",
         [](const fs::path& folder, const fs::path& file) {
             MakeStore(folder, 400);
             // Some rows must be rescued, but not all: at least 150 of the 400 and at most 399.
             fs::resize_file(file, fs::file_size(file) / 2);
         },
         true, 150, 399},
        {"damaged header",
         [](const fs::path& folder, const fs::path& file) {
             MakeStore(folder, 5);
             auto bytes = FileSystem::ReadAll(file).value;
             // The first 16 bytes of an SQLite file are its fixed signature. Without it SQLite
             // rejects the whole file although the pages behind it are intact, so no key is
             // expected back.
             for (int i = 0; i < 16; ++i) bytes[i] = 'Z';
             ASSERT_TRUE(FileSystem::WriteAtomic(file, bytes));
         },
         true},
        {"someone else's database",
         [](const fs::path&, const fs::path& file) {
             RawDb(file).Exec("CREATE TABLE scores(name TEXT, points INTEGER)");
         },
         true},
        {"newer schema version",
         [](const fs::path& folder, const fs::path& file) {
             MakeStore(folder, 5);
             // The rows are readable but the version is one the store does not know. It must move
             // the file aside and still carry over all 5 keys.
             RawDb(file).Exec("UPDATE meta SET value = 2 WHERE name = 'schema_version'");
         },
         true, 5, 5},
        {"empty file is just a new store",
         [](const fs::path&, const fs::path& file) {
             // SQLite treats a file of length zero as a new, empty database, so nothing is moved
             // and no error is logged.
             ASSERT_TRUE(FileSystem::WriteAtomic(file, std::string_view()));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, so files moved aside by an earlier case would be counted
        // again in the next.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.damage(dir_, File());
        const bool wasFile = fs::is_regular_file(File());
        // Read before Open, which moves the damaged file and puts a new one in its place.
        const auto original = FileSystem::ReadAll(File()).value;

        LogCapture capture;
        auto store = Open();
        ASSERT_TRUE(store->persistent());
        const std::vector<std::string> kept = store->Keys();
        EXPECT_GE(kept.size(), c.minKept);
        // Cases that give no bounds have 0 for both, so their fresh store must be empty.
        EXPECT_LE(kept.size(), c.maxKept);
        for (const std::string& key : kept) EXPECT_EQ(store->GetString(key), std::string(200, 'v')) << key;
        const auto aside = AsideFiles();
        if (!c.movedAside) {
            EXPECT_TRUE(capture.Errors().empty());
            EXPECT_TRUE(aside.empty());
        } else {
            EXPECT_TRUE(capture.Contains(LogLevel::Error, "moved it aside"))
                << ::testing::PrintToString(capture.Errors());
            ASSERT_FALSE(aside.empty());
            EXPECT_EQ(aside[0].rfind("prefs.sqlite.corrupt-", 0), 0u) << aside[0];
            // Only the length of this pattern matters: 21 characters of prefix and 15 for date and
            // time make 36. A longer name would mean a companion file or an extra suffix came
            // first.
            EXPECT_EQ(aside[0].size(), std::string("prefs.sqlite.corrupt-YYYYMMDD-HHMMSS").size())
                << aside[0];
            if (wasFile) {
                EXPECT_EQ(FileSystem::ReadAll(dir_ / aside[0]).value, original) << "kept as it was";
            }
            // Lambdas without captures become plain function pointers, so comparing them picks out
            // the first case, the one that planted companion files.
            if (c.damage == cases[0].damage) {
                EXPECT_EQ(aside, (std::vector<std::string>{aside[0], aside[0] + "-shm", aside[0] + "-wal"}));
            }
        }

        store->SetInt("fresh", 1);
        ASSERT_TRUE(store->Save());
        // Closes the store so that the next Open reads from the file. The second capture proves
        // that the replacement is accepted without being moved aside in its turn.
        store.reset();
        LogCapture again;
        EXPECT_EQ(Open()->GetInt("fresh"), 1);
        EXPECT_TRUE(again.Errors().empty());
    }
}

TEST_F(PrefsStoreFile, FolderInTheWayIsLeftAloneAndTheSessionRunsInMemory) {
    // A folder with the store's name, with something in it, cannot be opened as a database, but it
    // may be someone's data. It has to stay where it is.
    ASSERT_TRUE(FileSystem::MakeDirectory(File()));
    ASSERT_TRUE(FileSystem::WriteAtomic(File() / "keep", std::string_view("x")));
    LogCapture capture;
    auto store = Open();
    EXPECT_FALSE(store->persistent());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "in memory only"));
    EXPECT_TRUE(AsideFiles().empty()) << "nothing says it is a damaged store";
    EXPECT_TRUE(FileSystem::Exists(File() / "keep"));
    store->SetInt("coins", 3);
    EXPECT_FALSE(store->Save());

    // Once the folder is gone, the session's changes reach a new store.
    ASSERT_TRUE(FileSystem::Delete(File()));
    // Save tries the file again rather than staying in memory for good, so "coins", set while
    // there was no file, is written now.
    EXPECT_TRUE(store->Save());
    EXPECT_TRUE(store->writable());
    EXPECT_EQ(Open()->GetInt("coins"), 3);
}

TEST_F(PrefsStoreFile, FolderThatCannotHoldAStoreFallsBackToMemory) {
    // A regular file stands where a parent folder is needed, so the "data" folder cannot be
    // created below it.
    ASSERT_TRUE(FileSystem::WriteAtomic(dir_ / "plain-file", std::string_view("x")));
    LogCapture capture;
    auto store = PrefsStore::OpenFile(dir_ / "plain-file" / "data");
    EXPECT_FALSE(store->persistent());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "in memory only"));
    store->SetInt("coins", 3);
    EXPECT_EQ(store->GetInt("coins"), 3);
    EXPECT_FALSE(store->Save()) << "nothing was made durable";
}

TEST_F(PrefsStoreFile, HandEditedRowsAreReadSensiblyAndBadOnesSkipped) {
    {
        auto store = Open();
        store->SetFloat("speed", 1.25f);
        store->SetInt("coins", 10);
        ASSERT_TRUE(store->Save());
    }
    {
        RawDb raw(File());
        raw.Exec("UPDATE prefs SET fval = 2.5 WHERE key = 'speed'");  // the stale bits must not win
        // The columns are key, type, ival, fval and sval. Four rows must be skipped: type 9 is
        // unknown, 'abc' is no integer, 10000000000 is above the int maximum of 2147483647, and a
        // string has no text. The fifth, a float with nothing in ival, must be accepted from fval
        // alone.
        raw.Exec(
            "INSERT INTO prefs VALUES ('unknown type', 9, 1, NULL, NULL), ('text int', 1, 'abc', NULL, NULL),"
            "('huge int', 1, 10000000000, NULL, NULL), ('null string', 3, NULL, NULL, NULL),"
            "('tool float', 2, NULL, 0.5, NULL)");
    }
    LogCapture capture;
    auto store = Open();
    EXPECT_EQ(store->GetFloat("speed"), 2.5f);
    EXPECT_EQ(store->GetFloat("tool float"), 0.5f);
    EXPECT_EQ(store->GetInt("coins"), 10);
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"coins", "speed", "tool float"}));
    EXPECT_EQ(capture.Count("ignoring the stored key"), 4);
    // Bad rows are logged below error level and cost nothing but themselves; the file stays in
    // use.
    EXPECT_TRUE(capture.Errors().empty());
    EXPECT_TRUE(AsideFiles().empty());
}

// A child process saves whole generations as fast as it can and is killed at random moments. After
// every kill the store must hold one whole generation, never a mix, and never be damaged.
TEST_F(PrefsStoreFile, KilledWhileSavingKeepsAWholeGeneration) {
    constexpr int kKeys = 50;
    auto key = [](int i) { return "进度." + std::to_string(i); };
    // The fixed seed repeats the delays, but where in a save the kill lands still depends on the
    // scheduler.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delayUs(0, 12000);
    int last = 0;
    for (int round = 0; round < 30; ++round) {
        // The child sends one byte once its store is open, so the random delay is spent on saving
        // and not on starting up.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            // Opened after the fork, as an SQLite connection must not be carried from parent to
            // child. The parent's own store is gone by the end of each round.
            auto store = PrefsStore::OpenFile(dir_);
            // Goes on from the last saved generation, so the numbers keep rising over the rounds
            // and the parent can notice a loss.
            int generation = store->GetInt("generation");
            char byte = 1;
            // _exit ends the child without running the exit handlers and test teardown it
            // inherited from the parent.
            if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
            for (;;) {
                ++generation;
                for (int i = 0; i < kKeys; ++i) store->SetInt(key(i), generation);
                store->SetString("generation.text", std::to_string(generation));
                store->SetInt("generation", generation);
                store->Save();
            }
        }
        ::close(ready[1]);
        char byte = 0;
        // The parent has closed its own write end, so if the child dies early this read returns 0
        // instead of blocking for ever.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the child could not open the store";
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting makes sure the child is gone, and its file locks with it, before the parent
        // opens the store.
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        LogCapture capture;
        auto store = Open();
        ASSERT_TRUE(store->persistent());
        ASSERT_TRUE(capture.Errors().empty()) << "round " << round;
        const int generation = store->GetInt("generation");
        // Equal is allowed: the child may be killed before its first save of the round has
        // finished. If that happens in the first round, the defaults 0 and "0" below still agree.
        EXPECT_GE(generation, last) << "round " << round << ": a saved generation was lost";
        EXPECT_EQ(store->GetString("generation.text", "0"), std::to_string(generation));
        for (int i = 0; i < kKeys; ++i) {
            ASSERT_EQ(store->GetInt(key(i)), generation) << "round " << round << ", key " << i;
        }
        last = generation;
    }
    EXPECT_GT(last, 5) << "the child hardly saved at all; the test proves nothing";
    EXPECT_TRUE(AsideFiles().empty());
}

}  // namespace
