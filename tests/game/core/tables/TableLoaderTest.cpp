/*
 * Checks how table text becomes typed rows, how rows are looked up, and where a loader takes each
 * table from. ParseTable is driven directly with small JSON texts, and its tolerance has two
 * levels: a bad field or row costs only itself, while text without a list of rows fails as a
 * whole. The loader tests then put an archive over the packaged tables and check which source wins
 * for each table. Log captures confirm that problems are reported and that normal loads stay
 * quiet.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/Debug.h"
#include "game/core/tables/ConfigTables.h"
#include "game/core/tables/TableLoader.h"
#include "platform/archive/TableArchiveWriter.h"
#include "tests/game/core/tables/TempFolder.h"

namespace zandrove {
namespace {

// Entry names carry the ".json" ending, while the loader and its log lines use the bare asset
// name. The text is stored without being parsed, so a test can plant broken JSON and still get an
// archive that opens.
std::shared_ptr<const platform::TableArchive> ArchiveOf(
    std::initializer_list<std::pair<std::string, std::string>> entries) {
    platform::TableArchiveWriter writer;
    for (const auto& [name, text] : entries) writer.Add(name, std::string_view(text));
    auto bytes = writer.Finish();
    EXPECT_TRUE(bytes.ok()) << bytes.error;
    auto archive = platform::TableArchive::Open(std::move(bytes.value));
    EXPECT_TRUE(archive.ok()) << archive.error;
    return archive.value;
}

TEST(ParseTable, RowsKeepTheirOrderAndUnknownFieldsAreIgnored) {
    Level table;
    ASSERT_TRUE(ParseTable(R"({"Entities": [
        {"id": 3, "mapID": 1, "mapName": "Highway 66", "type": 2, "somethingNew": [1, 2]},
        {"id": 1, "mapID": "2", "StuckPointLength": 150, "type": 3},
        {"id": 2}]})",
                           table));
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table.Entities[0].id, 3);
    EXPECT_EQ(table.Entities[0].mapName, "Highway 66");
    // Enum fields are stored as numbers: 2 reads as reward and, in the next row, 3 as stuckPoint.
    EXPECT_EQ(table.Entities[0].type, EnumLevelType::reward);
    EXPECT_EQ(table.Entities[1].mapID, 2);  // numbers written as text, as exports carry them
    EXPECT_EQ(table.Entities[1].type, EnumLevelType::stuckPoint);
    EXPECT_EQ(table.Entities[2].id, 2);
    // A field absent from the row keeps its default and is no error.
    EXPECT_EQ(table.Entities[2].mapID, 0);
}

TEST(ParseTable, AWrongTypedFieldKeepsItsDefaultAndNamesTableRowAndField) {
    struct Case {
        const char* row;
        const char* logged;
    };
    // Near misses are refused rather than bent to fit: "12,5" does not become 12, 2 does not count
    // as true, and 1.5 is not cut down to 1.
    const Case cases[] = {
        {R"({"itemID": 5, "isActive": "yes"})", "table item row 1: field 'isActive' is not a valid int"},
        {R"({"itemID": 5, "itemBuyPrice": "12,5"})",
         "table item row 1: field 'itemBuyPrice' is not a valid float"},
        {R"({"itemID": 5, "block": 2})", "table item row 1: field 'block' is not a valid bool"},
        {R"({"itemID": 5, "itemQuality": 1.5})", "table item row 1: field 'itemQuality' is not a valid int"},
        {R"({"itemID": 5, "itemName": {"en": "x"}})",
         "table item row 1: field 'itemName' is not a valid text"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps the error count at the end of the loop body to that
        // case alone.
        engine::LogCapture log;
        item table;
        // Rows are counted from 0, so the faulty one is row 1. Row 0 sets isActive to 1, which
        // means the 0 expected in row 1 also shows that nothing carries over from the row before.
        // The parse still succeeds despite the bad field.
        ASSERT_TRUE(
            ParseTable(std::string(R"({"Entities": [{"itemID": 4, "isActive": 1}, )") + c.row + "]}", table));
        ASSERT_EQ(table.size(), 2u) << c.row;
        const ItemEntity& row = table.Entities[1];
        EXPECT_EQ(row.itemID, 5) << c.row;  // the rest of the row still reads
        EXPECT_EQ(row.isActive, 0) << c.row;
        EXPECT_EQ(row.itemBuyPrice, 0.0f) << c.row;
        EXPECT_FALSE(row.block) << c.row;
        EXPECT_EQ(row.itemQuality, itemQuality::basic) << c.row;
        EXPECT_EQ(row.itemName, "") << c.row;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged)) << c.row;
        EXPECT_EQ(log.Errors().size(), 1u) << c.row;
    }
}

TEST(ParseTable, ARowThatIsNotARecordKeepsItsPlace) {
    engine::LogCapture log;
    LuckyboxReward table;
    // The bare 7 becomes a row of defaults. Dropping it would move "3" from index 2 to index 1.
    ASSERT_TRUE(ParseTable(R"({"Entities": [{"rewards": "1,2"}, 7, {"rewards": "3"}]})", table));
    ASSERT_EQ(table.size(), 3u);  // read by position: the gold row stays the second row
    EXPECT_EQ(table.Entities[1].rewards, "");
    EXPECT_EQ(table.Entities[2].rewards, "3");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "table LuckyboxReward row 1"));
}

TEST(ParseTable, TextThatIsNotATableLeavesTheTableEmpty) {
    // The last two are valid JSON objects that still fail: the "Entities" key is case-sensitive,
    // and its value has to be an array, not a single record.
    const char* texts[] = {"", "not json", "[1, 2]", R"({"entities": []})", R"({"Entities": {"id": 1}})"};
    for (const char* text : texts) {
        engine::LogCapture log;
        stage table;
        // Starting with one row shows that a failed parse clears the table instead of leaving old
        // rows behind.
        table.Entities.push_back({});
        EXPECT_FALSE(ParseTable(text, table)) << text;
        EXPECT_TRUE(table.empty()) << text;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "table stage")) << text;
    }
}

TEST(TableLookup, ReturnsTheFirstMatchingRowOrNull) {
    basics table;
    ASSERT_TRUE(ParseTable(R"({"Entities": [
        {"id": 1, "key": "触屏车速", "value": 0.9},
        {"id": 2, "key": "离屏车速", "value": 0.5},
        {"id": 3, "key": "触屏车速", "value": 1.5}]})",
                           table));
    ASSERT_NE(table.FindByKey("触屏车速"), nullptr);
    EXPECT_EQ(table.FindByKey("触屏车速")->id, 1);
    EXPECT_EQ(table.FindByKey("离屏车速")->id, 2);
    // Keys are compared exactly, so a trailing space is enough to miss.
    EXPECT_EQ(table.FindByKey("触屏车速 "), nullptr);
    EXPECT_EQ(table.FindByKey(""), nullptr);

    item items;
    ASSERT_TRUE(ParseTable(R"({"Entities": [
        {"itemID": 7, "itemType": "rider", "order": 2}, {"itemID": 3, "itemType": "bike", "order": 2},
        {"itemID": 7, "itemType": "bike", "order": 1}]})",
                           items));
    EXPECT_EQ(items.FindById(7)->itemType, "rider");
    EXPECT_EQ(items.FindByType("bike")->itemID, 3);
    EXPECT_EQ(items.FindById(8), nullptr);
    // The start-up order (by order, then id) decides which duplicate a lookup sees.
    items.SortByOrder();
    // Sorting gives item 7 "bike" (order 1), then item 3 (order 2), then item 7 "rider" (order 2).
    // Looking up 7 therefore finds the bike now, and item 3 comes ahead of the rider on the lower
    // id.
    EXPECT_EQ(items.FindById(7)->itemType, "bike");
    EXPECT_EQ(items.Entities[1].itemID, 3);

    Refit refits;
    ASSERT_TRUE(ParseTable(R"({"Entities": [
        {"BikeId": 1, "RefitStage": 1, "RefitBikeId": 501}, {"BikeId": 1, "RefitStage": 2, "RefitBikeId": 502},
        {"BikeId": 2, "RefitStage": 1, "RefitBikeId": 504}]})",
                           refits));
    EXPECT_EQ(refits.FindByBikeAndStage(1, 2)->RefitBikeId, 502);
    // Bike 2 and stage 2 both occur, but never in the same row, and both have to match.
    EXPECT_EQ(refits.FindByBikeAndStage(2, 2), nullptr);
    EXPECT_EQ(refits.FindByRefitBikeId(504)->BikeId, 2);
}

TEST(TableLoader, AMissingPackagedFileLeavesAnEmptyTableWithAnErrorLine) {
    TempFolder folder;
    engine::LogCapture log;
    TableLoader loader(folder.path());
    Level table = loader.Load<Level>();
    EXPECT_TRUE(table.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "table Level: the packaged file"));
    EXPECT_TRUE(log.Contains("is missing"));
}

TEST(TableLoader, AnArchiveHoldingOnlyBasicsLeavesEveryOtherTablePackaged) {
    TableLoader packaged;
    const ConfigTables shipped = ConfigTables::Load(packaged);

    TableLoader loader;
    loader.UseArchive(
        ArchiveOf({{"basics.json", R"({"Entities": [{"id": 1, "key": "最小版本号", "value": 12}]})"}}));
    // Opened after the packaged tables are loaded, so it covers only the load that uses the
    // archive. A table the archive does not hold is taken from the package without an error line.
    engine::LogCapture log;
    const ConfigTables tables = ConfigTables::Load(loader);
    EXPECT_TRUE(log.Errors().empty());

    ASSERT_EQ(tables.Get<basics>().size(), 1u);
    EXPECT_EQ(tables.Get<basics>().FindByKey("最小版本号")->value, 12.0f);
    EXPECT_EQ(tables.fromArchive(), std::vector<std::string>{"basics"});
    EXPECT_TRUE(tables.IsFromArchive("basics"));
    EXPECT_FALSE(tables.IsFromArchive("Level"));
    shipped.ForEach([&](const auto& table) {
        using T = std::decay_t<decltype(table)>;
        // basics is left out because its one archived row replaces the packaged table outright;
        // rows from the two sources are not merged.
        if constexpr (!std::is_same_v<T, basics>) {
            EXPECT_EQ(tables.Get<T>().size(), table.size()) << T::AssetName;
            EXPECT_FALSE(table.empty()) << T::AssetName;
        }
    });
}

TEST(TableLoader, AnArchiveCopyThatCannotBeUsedFallsBackToThePackagedTable) {
    TableLoader packaged;
    const size_t shippedLevels = packaged.Load<Level>().size();
    // Without this, two empty tables would have equal sizes and the fallback check would prove
    // nothing.
    ASSERT_GT(shippedLevels, 0u);

    TableLoader loader;
    // Two ways to be unusable: Level is not JSON at all, while stage is valid JSON without
    // "Entities". Both must end with the packaged rows.
    loader.UseArchive(ArchiveOf({{"Level.json", "{ broken"}, {"stage.json", R"({"rows": []})"}}));
    engine::LogCapture log;
    EXPECT_EQ(loader.Load<Level>().size(), shippedLevels);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "table Level: the text is not valid JSON"));
    // Level logs two errors, one giving the reason the text failed to parse and one saying that
    // the archive's copy was at fault.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "table Level: the archive's copy is not a table"));
    EXPECT_EQ(loader.Load<stage>().size(), packaged.Load<stage>().size());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "table stage: the text holds no \"Entities\""));
}

TEST(TableLoader, APackagedOnlyTableIsNeverTakenFromAnArchive) {
    TableLoader packaged;
    TableLoader loader;
    // This copy is well formed, so the packaged names win because of the table's own rule and not
    // through the fallback for unusable text.
    loader.UseArchive(ArchiveOf({{"AIName.json", R"({"Entities": [{"id": 1, "name": "Imposter"}]})"}}));
    const AIName names = loader.Load<AIName>();
    EXPECT_EQ(names.size(), packaged.Load<AIName>().size());
    EXPECT_NE(names.Entities.front().name, "Imposter");
    // Loading the full set must not list AIName as archived either, even though the archive has an
    // entry for it.
    EXPECT_TRUE(ConfigTables::Load(loader).fromArchive().empty());
}

}  // namespace
}  // namespace zandrove
