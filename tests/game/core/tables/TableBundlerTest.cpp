/*
 * Builds table archives from JSON table files with BuildTableArchive and checks successful ones by
 * reading them back through TableArchive and TableLoader. Options that leave the folder alone work
 * on the packaged tables, while the other tests write small tables of their own to a temporary
 * folder. Open consumes a result, so whatever else a test needs from it has to be copied out
 * beforehand. Refused builds are judged by the error text in the result itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/core/tables/ConfigTables.h"
#include "game/core/tables/TableBundler.h"
#include "platform/archive/TableArchive.h"
#include "tests/game/core/tables/TempFolder.h"

namespace zandrove {
namespace {

// Binary mode keeps line endings as they are on disk, which the exact comparison with the
// archive's text relies on.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Uses EXPECT because gtest's ASSERT macros return without a value and so do not compile in a
// function that returns something. A failure is recorded here, but the calling test carries on.
std::shared_ptr<platform::TableArchive> Open(BundleResult result) {
    EXPECT_TRUE(result.ok()) << result.error;
    auto archive = platform::TableArchive::Open(std::move(result.bytes));
    EXPECT_TRUE(archive.ok()) << archive.error;
    return archive.value;
}

TEST(TableBundler, BundlesEveryPackagedTableAsItIs) {
    BundleOptions options;
    BundleResult result = BuildTableArchive(options);
    ASSERT_TRUE(result.ok()) << result.error;
    // Taken before the move below, which gives the whole result away.
    const std::vector<std::string> tables = result.tables;
    auto archive = Open(std::move(result));

    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(options.tablesDir)) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        const std::string asset = entry.path().stem().string();
        ASSERT_TRUE(archive->Contains(asset)) << asset;
        EXPECT_EQ(archive->LoadText(asset).value, ReadFile(entry.path())) << asset;
    }
    // The loop proves that each file is in the archive; the equal counts prove that the archive
    // holds nothing more.
    EXPECT_EQ(tables.size(), files);
    EXPECT_EQ(archive->Names().size(), files);
    EXPECT_TRUE(std::is_sorted(tables.begin(), tables.end()));
}

TEST(TableBundler, OnlyNamedTablesWithTheMinimumVersionSet) {
    BundleOptions options;
    // The repeated "basics" must yield one entry. The order expected below is not plain byte
    // order, which would put "Level.json" first because 'L' sorts before 'b'.
    options.only = {"basics", "Level", "basics"};
    options.minVersion = 35;
    auto archive = Open(BuildTableArchive(options));
    EXPECT_EQ(archive->Names(), (std::vector<std::string>{"basics.json", "Level.json"}));

    TableLoader packaged;
    TableLoader bundled;
    bundled.UseArchive(archive);
    const basics before = packaged.Load<basics>();
    const basics after = bundled.Load<basics>();
    ASSERT_TRUE(bundled.ArchiveHolds("basics"));
    // An equal size means the existing minimum version row was overwritten in place, since an
    // added row would make the table one longer.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.FindByKey(basics::MinimumVersionKey)->value, 35.0f);
    for (size_t i = 0; i < before.size(); ++i) {
        if (before.Entities[i].key == basics::MinimumVersionKey) continue;
        EXPECT_EQ(after.Entities[i].key, before.Entities[i].key);
        EXPECT_EQ(after.Entities[i].value, before.Entities[i].value) << before.Entities[i].key;
    }
    // The archive's copy says 35, not its binary expansion.
    EXPECT_NE(archive->LoadText("basics").value.find("\"value\": 35"), std::string::npos);
}

TEST(TableBundler, AddsTheMinimumVersionRowWhenBasicsLacksIt) {
    TempFolder folder;
    folder.Write("basics.json",
                 R"({"Entities": [{"id": 4, "key": "a", "value": 1}, {"id": 9, "key": "b", "value": 2}]})");
    BundleOptions options;
    options.tablesDir = folder.path();
    options.minVersion = 1.5f;
    TableLoader loader(folder.path());
    // The file on disk keeps its two rows, so a third row can only come from the archive.
    loader.UseArchive(Open(BuildTableArchive(options)));
    const basics table = loader.Load<basics>();
    ASSERT_EQ(table.size(), 3u);
    // The new row goes last and takes the next id: 9 is the highest in use, so it gets 10.
    EXPECT_EQ(table.Entities[2].id, 10);
    EXPECT_EQ(table.Entities[2].key, basics::MinimumVersionKey);
    EXPECT_EQ(table.Entities[2].value, 1.5f);
}

TEST(TableBundler, RefusesWhatCannotMakeAnArchive) {
    TempFolder folder;
    folder.Write("basics.json", R"({"Entities": []})");
    folder.Write("Level.json", "{ not json");
    folder.Write("notes.txt", "not a table");

    struct Case {
        const char* name;
        BundleOptions options;
        const char* error;
    };
    BundleOptions missing;
    missing.tablesDir = folder.path() / "nowhere";
    BundleOptions unknown;
    unknown.only = {"basics", "Nope"};
    BundleOptions broken;
    broken.tablesDir = folder.path();
    BundleOptions noBasics;
    noBasics.only = {"Level"};
    // The minimum version is stored as a row of basics, so a selection without that table has
    // nowhere to put it.
    noBasics.minVersion = 3;
    BundleOptions basicsNotATable;
    basicsNotATable.tablesDir = folder.path();
    basicsNotATable.only = {"basics"};
    folder.Write("stage.json", "[]");
    BundleOptions empty;
    empty.tablesDir = folder.path() / "empty";
    // The folder has to exist here, because a missing one gives a different error.
    std::filesystem::create_directories(empty.tablesDir);
    Case cases[] = {{"missing folder", missing, "cannot list the tables folder"},
                    {"unknown table", unknown, "no table \"Nope\""},
                    {"invalid JSON", broken, "table Level is not valid JSON"},
                    {"minimum version without basics", noBasics, "needs the basics table"},
                    {"empty folder", empty, "no tables in"}};
    for (const Case& c : cases) {
        BundleResult result = BuildTableArchive(c.options);
        EXPECT_FALSE(result.ok()) << c.name;
        // A refused build hands back no bytes at all, not a partial archive.
        EXPECT_TRUE(result.bytes.empty()) << c.name;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.name << ": " << result.error;
    }
    // This is valid JSON but has no "Entities", so there are no rows in which to set the version.
    folder.Write("basics.json", R"({"rows": []})");
    basicsNotATable.minVersion = 2;
    BundleResult result = BuildTableArchive(basicsNotATable);
    EXPECT_NE(result.error.find("table basics: the basics table holds no"), std::string::npos)
        << result.error;
}

}  // namespace
}  // namespace zandrove
