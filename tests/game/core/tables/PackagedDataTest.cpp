// The shipped tables must make a consistent, playable game: every id a row refers to exists, every
// level's map and stage exist, every table the game binds is there, and lookups that take the
// first row never meet a duplicate.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/log/Debug.h"
#include "engine/text/NumberParse.h"
#include "engine/text/Strings.h"
#include "game/core/tables/ConfigTables.h"

namespace zandrove {
namespace {

// An item counts as a skin by its type text, not by its id. IsSkin and the check on item ids below
// 800 both rely on this set.
const std::set<std::string> kSkinTypes = {"bike", "rider", "mark", "turbo", "action"};

// Loads the tables once for the whole suite, since the tests just read them. Get hands out const
// references, so one test cannot change what the next one sees.
class PackagedData : public ::testing::Test {
  protected:
    // The capture must exist before loading starts and ends with this function, so its errors are
    // copied for the first test to judge. Loading problems therefore show up as a failed test, not
    // during setup.
    static void SetUpTestSuite() {
        engine::LogCapture log;
        tables_ = new ConfigTables(ConfigTables::Load(TableLoader()));
        loadErrors_ = new std::vector<std::string>(log.Errors());
    }
    static void TearDownTestSuite() {
        delete tables_;
        delete loadErrors_;
    }

    template <class T>
    static const T& Get() {
        return tables_->Get<T>();
    }
    // Gives null for an unknown id. Code that goes on to read the row has to check it first.
    static const ItemEntity* Item(int id) { return Get<item>().FindById(id); }
    // False for a missing item too, so one expectation covers both that the id exists and that it
    // is a skin.
    static bool IsSkin(int id) {
        const ItemEntity* row = Item(id);
        return row && kSkinTypes.count(row->itemType) > 0;
    }
    // Like IsSkin, a missing id is simply false, which lets the tests pass ids from other tables
    // straight in.
    static bool IsOfType(int id, std::string_view type) {
        const ItemEntity* row = Item(id);
        return row && row->itemType == type;
    }
    // Cuts the stored float to a whole number, as ids and counts are needed here. A missing key
    // fails the running test but still returns 0, so the checks after it go on with an id or count
    // of 0.
    static int Basic(std::string_view key) {
        const BasicsEntity* row = Get<basics>().FindByKey(key);
        EXPECT_NE(row, nullptr) << key;
        return row ? static_cast<int>(row->value) : 0;
    }
    // The set takes its element type from what the key function returns. The call inside decltype
    // is never run, so an empty table does no harm. Every repeat is reported with its key, not
    // just the first.
    template <class Rows, class Key>
    static void ExpectUnique(const Rows& rows, Key key, const char* what) {
        std::set<decltype(key(rows.front()))> seen;
        for (const auto& row : rows)
            EXPECT_TRUE(seen.insert(key(row)).second) << what << " repeats " << key(row);
    }

    // Owned by the suite: set before its first test and deleted after its last. They are static
    // because GoogleTest makes a new fixture object for each test.
    static ConfigTables* tables_;
    static std::vector<std::string>* loadErrors_;
};

ConfigTables* PackagedData::tables_ = nullptr;
std::vector<std::string>* PackagedData::loadErrors_ = nullptr;

TEST_F(PackagedData, EveryTableIsShippedNonEmptyAndReadsWithoutAnError) {
    // The streamed part is evaluated only when the check fails, so front() is reached just when
    // there is an error to show.
    EXPECT_TRUE(loadErrors_->empty()) << loadErrors_->front();
    // The lambda is generic because every table has its own type. That type, stripped of const and
    // reference, supplies the AssetName that also names the JSON file.
    tables_->ForEach([](const auto& table) {
        using T = std::decay_t<decltype(table)>;
        EXPECT_TRUE(
            std::filesystem::exists(TableLoader::PackagedFolder() / (std::string(T::AssetName) + ".json")))
            << T::AssetName;
        EXPECT_FALSE(table.empty()) << T::AssetName;
    });
}

// A lookup that returns the first match would hide a second row with the same key, so each key is
// checked over the whole table. A table can have two keys, as basics has its key and its id.
TEST_F(PackagedData, LookupKeysAreUnique) {
    ExpectUnique(
        Get<item>().Entities, [](const ItemEntity& r) { return r.itemID; }, "item id");
    ExpectUnique(
        Get<Level>().Entities, [](const LevelEntity& r) { return r.id; }, "level id");
    ExpectUnique(
        Get<LevelUp>().Entities, [](const LevelUpEntity& r) { return r.level; }, "LevelUp level");
    ExpectUnique(
        Get<bikeLevel>().Entities, [](const bikeLevelEntity& r) { return r.level; }, "bike level");
    ExpectUnique(
        Get<stage>().Entities, [](const StageEntity& r) { return r.mapId; }, "stage map id");
    ExpectUnique(
        Get<basics>().Entities, [](const BasicsEntity& r) { return r.key; }, "basics key");
    ExpectUnique(
        Get<basics>().Entities, [](const BasicsEntity& r) { return r.id; }, "basics id");
    ExpectUnique(
        Get<AIConfig>().Entities, [](const AIEntity& r) { return r.key; }, "AIConfig key");
    ExpectUnique(
        Get<AILevel>().Entities, [](const AILevelEntity& r) { return r.levelID; }, "AILevel level");
    ExpectUnique(
        Get<map>().Entities, [](const mapEntity& r) { return r.ID; }, "map row id");
    ExpectUnique(
        Get<Activity>().Entities, [](const ActivityEntity& r) { return r.activityId; }, "activity id");
    ExpectUnique(
        Get<battlePass>().Entities, [](const battlePassEntity& r) { return r.level; }, "battle-pass level");
    ExpectUnique(
        Get<TrySkin>().Entities, [](const TrySkinEntity& r) { return r.itemID; }, "trial skin");
    ExpectUnique(
        Get<Suit>().Entities, [](const SuitDataEntity& r) { return r.id; }, "suit id");
    ExpectUnique(
        Get<VipSkin>().Entities, [](const VipSkinEntity& r) { return r.itemID; }, "VIP skin");
    ExpectUnique(
        Get<Spin>().Entities, [](const SpinEntity& r) { return r.levelID; }, "spin level");
    // Bike and stage together are the key, packed into one number: bike 12 at stage 3 gives 1203.
    // This stays unambiguous while stages are below 100.
    ExpectUnique(
        Get<Refit>().Entities, [](const RefitEntity& r) { return r.BikeId * 100 + r.RefitStage; }, "refit");
    // A refitted bike may be the result of one refit row only, so it leads back to a single base
    // bike and stage.
    ExpectUnique(
        Get<Refit>().Entities, [](const RefitEntity& r) { return r.RefitBikeId; }, "refit bike");
    ExpectUnique(
        Get<AIName>().Entities, [](const AINameEntity& r) { return r.name; }, "AI name");
}

// Pins the ids that must keep their meaning, then checks each row for a known type, a quality
// within the enum and the texts it needs. Renumbering one of the pinned items in the table fails
// here.
TEST_F(PackagedData, ItemsHaveTheFixedIdsAndValidKinds) {
    const std::pair<int, const char*> fixed[] = {{1000, "Gold"},      {1001, "Diamond"}, {801, "Magnet"},
                                                 {802, "DoubleCoin"}, {803, "Oil"},      {804, "Rainbows"},
                                                 {805, "Shield"},     {806, "N2O"}};
    for (const auto& [id, name] : fixed) {
        // Stops the test on a missing row, because the next lines read through the pointer.
        ASSERT_NE(Item(id), nullptr) << id;
        EXPECT_EQ(Item(id)->itemName, name);
        EXPECT_EQ(Item(id)->isActive, 1) << id;
    }
    EXPECT_TRUE(IsOfType(1000, "currency") && IsOfType(1001, "currency"));
    EXPECT_TRUE(IsOfType(1002, "box") && IsOfType(1003, "box"));
    for (int prop = 801; prop <= 806; ++prop) EXPECT_TRUE(IsOfType(prop, "inGame")) << prop;
    // A new player's equipment.
    EXPECT_TRUE(IsOfType(Get<bikeLevel>().Entities.front().bikeID, "bike"));
    EXPECT_TRUE(IsOfType(11, "rider"));
    EXPECT_TRUE(IsOfType(200, "mark"));
    EXPECT_TRUE(IsOfType(300, "turbo"));
    EXPECT_TRUE(IsOfType(400, "action"));

    const std::set<std::string> types = {"bike",   "rider",  "mark",     "turbo",
                                         "action", "inGame", "currency", "box"};
    for (const ItemEntity& row : Get<item>().Entities) {
        EXPECT_TRUE(types.count(row.itemType)) << row.itemID << " " << row.itemType;
        EXPECT_GE(ToInt(row.itemQuality), 0);
        // The value called item is the highest quality allowed, so a new quality above it needs
        // this bound changed.
        EXPECT_LE(ToInt(row.itemQuality), ToInt(itemQuality::item));
        EXPECT_FALSE(row.itemName.empty()) << row.itemID;
        EXPECT_FALSE(row.itemModel.empty()) << row.itemID;
        // The garage's new-item tips look at skins below 800 only.
        if (kSkinTypes.count(row.itemType)) {
            EXPECT_LT(row.itemID, 800) << row.itemID;
        }
        // A turbo needs two further model names besides the one each item has.
        if (row.itemType == "turbo") {
            EXPECT_FALSE(row.itemModel1.empty() || row.itemModel2.empty()) << row.itemID;
        }
    }
    // The first active rider that is not blocked ends the test with success; falling out of the
    // loop is the failure. A check added below this loop would therefore not run on good data.
    for (const ItemEntity& row : Get<item>().Entities)
        if (row.itemType == "rider" && row.isActive == 1 && !row.block) return;
    ADD_FAILURE() << "the AI riders need a rider that is not blocked";
}

// Follows each level to its stage, reward layout, unlocked item, progress reward and AI row, and
// counts the levels per map on the way. The counts are then compared with the stage table, and the
// AI rows are followed back to their levels.
TEST_F(PackagedData, MapsStagesAndLevelsFitTogether) {
    const auto& levels = Get<Level>().Entities;
    ASSERT_GE(Get<stage>().size(), 3u);
    std::map<int, int> perMap;
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelEntity& level = levels[i];
        // The id is the row's position plus one, so the table's order is part of its meaning:
        // inserting a level in the middle means renumbering those behind it.
        EXPECT_EQ(level.id, static_cast<int>(i) + 1) << "level ids run from 1 without gaps";
        const StageEntity* stageRow = Get<stage>().FindByMapId(level.mapID);
        // The map name is kept in both tables and compared below, so a level whose stage is
        // missing ends the test here.
        ASSERT_NE(stageRow, nullptr) << level.id;
        EXPECT_EQ(level.mapName, stageRow->mapName) << level.id;
        ++perMap[level.mapID];
        EXPECT_TRUE(level.type == EnumLevelType::normal || level.type == EnumLevelType::reward ||
                    level.type == EnumLevelType::stuckPoint)
            << level.id;
        if (level.type == EnumLevelType::reward) {
            // The rewardID is itself the number of a map fragment. Ids above 10000 lie outside the
            // range that the random layout draws from.
            EXPECT_GT(level.rewardID, 10000) << level.id;
            EXPECT_TRUE(Get<map>().FindFirst([&](const mapEntity& r) {
                return r.Fragment == level.rewardID;
            })) << "reward layout "
                << level.rewardID;
        }
        if (level.type == EnumLevelType::stuckPoint) {
            EXPECT_GT(level.StuckPointLength, 0) << level.id;
        }
        if (level.unlockItemID > 0) {
            EXPECT_TRUE(IsOfType(level.unlockItemID, "inGame")) << level.id;
            // The unlock kind is stored next to the item id, so the two could drift apart. The
            // item's name ties them together; an in-game item with a name not listed here makes
            // at() throw, which fails the test as well.
            const std::map<std::string, EnumUnlockItemType> kinds = {
                {"Magnet", EnumUnlockItemType::magent}, {"DoubleCoin", EnumUnlockItemType::doubleGold},
                {"Oil", EnumUnlockItemType::oil},       {"Rainbows", EnumUnlockItemType::rainbow},
                {"Shield", EnumUnlockItemType::shield}, {"N2O", EnumUnlockItemType::n2o}};
            EXPECT_EQ(level.unlockItemType, kinds.at(Item(level.unlockItemID)->itemName)) << level.id;
        }
        if (level.progressRewardSkinID > 0) {
            EXPECT_TRUE(IsSkin(level.progressRewardSkinID)) << level.id;
        }
        // Three cases share this field: a positive skin id or -1 ends a run, and 0 marks a level
        // inside one. The value -1 stands for a random skin.
        EXPECT_GE(level.progressRewardSkinID, -1) << level.id;
        // Each level needs its AI row. The loop over AILevel further down checks the other
        // direction, so neither table can hold a level that the other lacks.
        EXPECT_TRUE(Get<AILevel>().FindByLevelID(level.id)) << level.id;
    }
    // Every playable level belongs to a level-progress run, so the last one ends a run.
    EXPECT_NE(levels.back().progressRewardSkinID, 0);
    // The first run's reward is given for free as that very skin, so it cannot be a random one.
    for (size_t i = 1; i < levels.size(); ++i) {
        // Starting from the second level, zeros are passed over and the first other value decides:
        // with 0, 0, 25, -1 just the 25 is checked. Later runs may end in -1.
        if (levels[i].progressRewardSkinID == 0) continue;
        EXPECT_GT(levels[i].progressRewardSkinID, 0) << "level " << levels[i].id;
        break;
    }
    // The level strip shows one map per page: every map has as many levels as map 1.
    for (const StageEntity& stageRow : Get<stage>().Entities) {
        // A map that no level uses reads as 0 from perMap and so fails the minimum of 10 below.
        // Adding a level to one map means adding one to each.
        EXPECT_EQ(perMap[stageRow.mapId], perMap[1]) << stageRow.mapName;
        EXPECT_EQ(stageRow.mapWinCount, perMap[stageRow.mapId]) << stageRow.mapName;
        EXPECT_GE(perMap[stageRow.mapId], 10) << stageRow.mapName;
    }
    // Both special kinds have to occur at least once; the checks inside the level loop would pass
    // without a word if there were none.
    bool reward = false, stuck = false;
    for (const LevelEntity& level : levels) {
        reward = reward || level.type == EnumLevelType::reward;
        stuck = stuck || level.type == EnumLevelType::stuckPoint;
    }
    EXPECT_TRUE(reward && stuck);
    for (const AILevelEntity& row : Get<AILevel>().Entities) {
        EXPECT_TRUE(Get<Level>().FindById(row.levelID)) << row.levelID;
        // The slow speed must be positive and strictly below the quick one, so that the two form a
        // real range.
        EXPECT_LT(row.speedSlow, row.speedQuick) << row.levelID;
        EXPECT_GT(row.speedSlow, 0) << row.levelID;
    }
}

// Reads the map table row by row, groups the rows into fragments and checks the road items they
// name. It then checks that the fragments needed by the guide, the rainbow, the random layout and
// the hand-made levels are present in sufficient number.
TEST_F(PackagedData, TrackFragmentsAreWhatTheBuilderReads) {
    // Road items with a resource path.
    std::set<int> placeable;
    // This list is kept by hand. A road item that a map row is to use has to be added here, or its
    // row is reported.
    for (int id = 1; id <= 18; ++id) placeable.insert(id);
    for (int id : {100, 101, 102, 103, 104, 105, 201, 202, 203, 204, 205,
                   300, 301, 302, 608, 613, 707, 708, 888, 889, 891})
        placeable.insert(id);
    for (int id = 500; id <= 509; ++id) placeable.insert(id);

    std::map<int, std::pair<int, int>> fragments;  // number -> (first row id, rows)
    // The type comes from a fragment's first row and stands for the whole fragment in the pool
    // counts below.
    std::map<int, int> types;
    // No fragment has the number -1, so the first row always opens one.
    int previousFragment = -1;
    int previousId = 0;
    for (const mapEntity& row : Get<map>().Entities) {
        // Ids run from 1 without gaps across fragments. The expected id follows the actual one, so
        // a single jump is reported once and not again for each later row.
        EXPECT_EQ(row.ID, previousId + 1) << "row ids run on";
        previousId = row.ID;
        if (row.Fragment != previousFragment) {
            // A number that comes back after another fragment means its rows are not together.
            // Since a fragment is kept as first row id and row count, it would then cover the
            // wrong rows.
            EXPECT_EQ(fragments.count(row.Fragment), 0u) << "fragment " << row.Fragment << " is split";
            fragments[row.Fragment] = {row.ID, 0};
            types[row.Fragment] = row.FragmentType;
            previousFragment = row.Fragment;
        }
        ++fragments[row.Fragment].second;
        // A row may be empty; it names no road items and there is nothing to parse.
        if (row.str.empty()) continue;
        for (const std::string& entry : engine::Strings::Split(row.str, ',')) {
            int id = 0;
            ASSERT_TRUE(engine::TryParseInt(entry, id)) << "row " << row.ID << ": \"" << entry << "\"";
            // Zero and negative entries must be numbers but name no road item, so they are not
            // looked up.
            if (id > 0) {
                EXPECT_TRUE(placeable.count(id)) << "row " << row.ID << " names road item " << id;
            }
        }
    }
    for (int guide : {0, 1, 998}) EXPECT_TRUE(fragments.count(guide)) << "guide fragment " << guide;
    for (int rainbow : {16000, 16001, 16002, 16003, 16004, 17000, 17001, 17003, 17004})
        EXPECT_TRUE(fragments.count(rainbow)) << "rainbow fragment " << rainbow;
    // The random layout draws fragments 3 to N - 1, one of type 10 first, then types 0 and 1, then 11.
    std::map<int, int> poolTypes;
    // The upper end, 998, is one of the guide fragments, so the pool is 3 to 997 and leaves out
    // the layouts with large numbers too.
    for (const auto& [number, type] : types)
        if (number >= 3 && number < 998) ++poolTypes[type];
    for (int type : {10, 0, 1, 11}) EXPECT_GE(poolTypes[type], 2) << "fragments of type " << type;
    // Counts rows, not fragments, since the length below is measured in rows. Just type 0 rows
    // with FirstAppeare at 0 count.
    int pooledFromStart = 0;
    for (const mapEntity& row : Get<map>().Entities)
        if (row.Fragment >= 3 && row.Fragment < 998 && row.FirstAppeare == 0 && types[row.Fragment] == 0)
            ++pooledFromStart;
    // Phase two must be able to fill the longest first track without repeating a fragment.
    const LevelUpEntity& top = Get<LevelUp>().Entities.back();
    // Above a speedEffect of 0.83 a row grows with the speed, otherwise it is 25 long; the two
    // meet there, as 0.83 * 30 is 24.9. The last step is used because speedEffect never falls from
    // step to step.
    const float rowLength = top.speedEffect > 0.83f ? top.speedEffect * 30 : 25;
    // While rows grow with the speed, speedEffect cancels out and the two settings alone decide.
    // With 60 and 20, for example, 60 * 20 / 30 = 40 rows are needed.
    const float length = top.speedEffect * Basic("地图长度帧数配置") * Basic("地图长度秒数配置");
    EXPECT_GE(pooledFromStart * rowLength, length) << "rows of type 0";
    // Hand-made layouts belong to existing levels.
    for (const auto& [number, rows] : fragments) {
        // A layout's number minus 10000 is its level: 10012 belongs to level 12. Numbers from
        // 15000 up, such as the rainbow fragments, are not tied to a level.
        if (number > 10000 && number < 15000) {
            EXPECT_TRUE(Get<Level>().FindById(number - 10000)) << number;
        }
    }
}

// Both tables are read by position, so their levels must run from 1 without gaps. The three
// upgrade tracks share the rows of LevelUp and have to end on the same last row.
TEST_F(PackagedData, UpgradeTracksAndBikeLevelsAreComplete) {
    const auto& steps = Get<LevelUp>().Entities;
    ASSERT_GE(steps.size(), 30u);
    for (size_t i = 0; i < steps.size(); ++i) {
        const LevelUpEntity& step = steps[i];
        EXPECT_EQ(step.level, static_cast<int>(i) + 1);
        EXPECT_GT(step.speedEffect, 0);
        EXPECT_GT(step.coinEffect, 0);
        EXPECT_GT(step.velocityLow, 0);
        const bool last = i + 1 == steps.size();
        // A price of 0 or less ends a track; only the last step may have one.
        EXPECT_EQ(step.speedLevelPrice <= 0, last) << step.level;
        EXPECT_EQ(step.coinLevelprice <= 0, last) << step.level;
        EXPECT_EQ(step.velocityPrice <= 0, last) << step.level;
        if (i > 0) {
            // Equal neighbours are allowed; an upgrade may leave the speed as it is but must not
            // lower it.
            EXPECT_GE(step.speedEffect, steps[i - 1].speedEffect);
        }
    }
    // Adds up the clicks of all bike levels. If they need 3, 4 and 5 clicks, the sum is 12 and
    // LevelUp must have at least 12 steps, or the last bike could not be reached.
    int clicks = 0;
    for (size_t i = 0; i < Get<bikeLevel>().size(); ++i) {
        const bikeLevelEntity& row = Get<bikeLevel>().Entities[i];
        EXPECT_EQ(row.level, static_cast<int>(i) + 1);
        EXPECT_TRUE(IsOfType(row.bikeID, "bike")) << row.level;
        EXPECT_GE(row.clickCount, 1);
        EXPECT_LE(row.clickCount, 10);
        clicks += row.clickCount;
    }
    EXPECT_LE(clicks, static_cast<int>(steps.size())) << "the speed track reaches the last bike level";
}

TEST_F(PackagedData, SuitsRefitsAndPacksNameExistingPieces) {
    for (const SuitDataEntity& suit : Get<Suit>().Entities) {
        int pieces = 0;
        // The explicit pair gives the list its element type; the braces after it are converted to
        // that. An id of 0 or less means the suit has no such piece.
        for (auto [id, type] :
             {std::pair{suit.riderID, "rider"}, {suit.markID, "mark"}, {suit.turboID, "turbo"}}) {
            if (id <= 0) continue;
            ++pieces;
            EXPECT_TRUE(IsOfType(id, type)) << suit.name;
        }
        // Exactly two of rider, mark and turbo make a suit. The bike is optional and not counted.
        EXPECT_EQ(pieces, 2) << suit.name;
        if (suit.bikeID > 0) {
            EXPECT_TRUE(IsOfType(suit.bikeID, "bike")) << suit.name;
        }
    }
    // Both ends of a refit are full bike items of their own, and the step always has a price.
    for (const RefitEntity& refit : Get<Refit>().Entities) {
        EXPECT_TRUE(IsOfType(refit.BikeId, "bike")) << refit.BikeName;
        EXPECT_TRUE(IsOfType(refit.RefitBikeId, "bike")) << refit.RefitBikeName;
        EXPECT_GT(refit.UnlockPrice, 0);
    }
    for (const VipSkinEntity& skin : Get<VipSkin>().Entities) EXPECT_TRUE(IsSkin(skin.itemID)) << skin.itemID;
    for (const InAppPurchaseSetEntity& row : Get<InAppPurchaseSet>().Entities) {
        // The row points to an item and to a suit separately, and both references have to lead
        // somewhere.
        EXPECT_TRUE(Item(row.itemID)) << row.itemID;
        EXPECT_TRUE(Get<Suit>().FindFirst([&](const SuitDataEntity& s) { return s.id == row.suitID; }))
            << row.suitID;
        EXPECT_NE(row.goodsID.find("gp"), std::string::npos);
    }
    for (const InAppPurchaseDiamondEntity& row : Get<InAppPurchaseDiamond>().Entities) {
        EXPECT_TRUE(IsOfType(row.itemID, "currency"));
        EXPECT_GT(row.count, 0);
        EXPECT_NE(row.goodsID.find("gp"), std::string::npos);
    }
    for (const InAppPurchaseGoldEntity& row : Get<InAppPurchaseGold>().Entities) EXPECT_GT(row.GoldCount, 0);
}

// Checks the pools that rewards are drawn from. Besides valid ids, each pool must contain the
// fixed first-time rewards that basics names, because these are looked up in the pool and not just
// among the items.
TEST_F(PackagedData, RewardPoolsNameExistingItemsAndHoldWhatTheDrawsNeed) {
    const auto& keys = Get<KeysReward>().Entities;
    // The first nine rows are used by position, so the test stops here when they are not there to
    // index. Reordering the table can break the chests even with all rows present.
    ASSERT_GE(keys.size(), 9u) << "the special reward and eight chests";
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_TRUE(IsOfType(keys[i].itemID, "currency")) << "chest " << i;
    }
    bool firstKeySkin = false;
    for (const KeysRewardEntity& row : keys) {
        EXPECT_TRUE(Item(row.itemID)) << row.itemID;
        // Rows of this pool must be skins, while other rows may hold any existing item. The
        // first-time skin has to be one of these rows; finding it elsewhere in the table does not
        // count.
        if (row.id == KeysReward::KeyChestPool) {
            EXPECT_TRUE(IsSkin(row.itemID)) << row.itemID;
            firstKeySkin = firstKeySkin || row.itemID == Basic("首次钥匙宝箱皮肤ID");
        }
    }
    EXPECT_TRUE(firstKeySkin);

    ASSERT_GE(Get<LuckyboxReward>().size(), 2u);
    for (const LuckyboxRewardEntity& row : Get<LuckyboxReward>().Entities)
        for (const std::string& part : engine::Strings::Split(row.rewards, ',')) {
            int amount = 0;
            // Parsing runs first, so amount is compared only after a successful read. An empty
            // part, as in "10,,20", fails too.
            EXPECT_TRUE(engine::TryParseInt(part, amount) && amount > 0) << row.rewards;
        }
    for (const auto& row : Get<LevelProgressRewardRandomData>().Entities) EXPECT_TRUE(IsSkin(row.itemID));

    // Sums per box just what can be drawn: rows with a positive weight whose item is active. A box
    // whose rows are all inactive ends at 0 and fails, although the table has entries for it.
    std::map<int, int> boxWeights;
    for (const GachaponEntity& row : Get<Gachapon>().Entities) {
        EXPECT_TRUE(Item(row.itemID)) << row.itemID;
        EXPECT_GE(row.boxType, 1);
        EXPECT_LE(row.boxType, 3);
        // Looks the item up again before reading it, because the expectation above reports a
        // missing one without stopping the test.
        if (row.weight > 0 && Item(row.itemID) && Item(row.itemID)->isActive == 1)
            boxWeights[row.boxType] += row.weight;
    }
    for (int box = 1; box <= 3; ++box) EXPECT_GT(boxWeights[box], 0) << "box " << box;
    // The first reward of each box must have a row in Gachapon; being a known item is not enough.
    for (const char* key :
         {"首次广告抽取紫铜宝箱奖励", "首次广告抽取黄金宝箱奖励", "首次广告抽取神秘宝箱奖励"})
        EXPECT_TRUE(Get<Gachapon>().FindByItemID(Basic(key))) << key;

    for (const SpinEntity& row : Get<Spin>().Entities) {
        EXPECT_TRUE(IsSkin(row.skinID)) << row.skinID;
        EXPECT_TRUE(Get<Level>().FindById(row.levelID)) << row.levelID;
    }
    // Both wheel types need at least one row, whatever the number of rows in total.
    std::set<EnumSpinType> wheels;
    for (const SpinConfigEntity& row : Get<SpinConfig>().Entities) {
        EXPECT_TRUE(Item(row.itemID)) << row.itemID;
        wheels.insert(row.type);
    }
    EXPECT_TRUE(wheels.count(EnumSpinType::normal) && wheels.count(EnumSpinType::super));

    for (const LimitEntity& row : Get<LimitedReward>().Entities) EXPECT_TRUE(Item(row.itemId)) << row.itemId;
    for (const char* key : {"高价值用户首次限时奖励ID", "低价值用户首次限时奖励ID"})
        EXPECT_TRUE(Item(Basic(key))) << key;

    // Translates the type text of an item into the enum that TrySkin stores. It holds the same
    // five types as kSkinTypes, so at() finds an entry for anything that passes IsSkin.
    const std::map<std::string, itemType> slots = {{"rider", itemType::rider},
                                                   {"mark", itemType::mark},
                                                   {"turbo", itemType::turbo},
                                                   {"bike", itemType::bike},
                                                   {"action", itemType::action}};
    for (const TrySkinEntity& row : Get<TrySkin>().Entities) {
        // Stops the test for a wrong id, because the next line reads the item through its pointer.
        ASSERT_TRUE(IsSkin(row.itemID)) << row.itemID;
        EXPECT_EQ(row.itemType, slots.at(Item(row.itemID)->itemType)) << row.itemID;
    }
    // Each of these must be a skin and also have a row in TrySkin, since the trial offer finds it
    // there.
    for (const char* key : {"新手教程试用皮肤ID", "首次试用皮肤ID", "discount_Id1", "discount_Id2"}) {
        EXPECT_TRUE(IsSkin(Basic(key))) << key;
        EXPECT_TRUE(Get<TrySkin>().FindByItemID(Basic(key))) << key;
    }
}

// Goes through quests, sign-in, experience, battle pass, activities and offers, and checks the row
// order, the kinds and the minimum counts that each depends on.
TEST_F(PackagedData, LiveOperationsHoldWhatTheirModelsAssume) {
    const auto& quests = Get<QuestData>().Entities;
    // A quest is counted through its name, so a name outside this list could never make progress.
    // A new kind of quest needs an entry here.
    const std::set<std::string> kinds = {"AccuGetTopThreeTimes",
                                         "AccuCompleteGameTimes",
                                         "AccuGetTopTimes",
                                         "ClearLevel",
                                         "AccuRotTimes",
                                         "AccuBuffTimes",
                                         "AccuGoldCollectTimes",
                                         "AccuKillTimes",
                                         "AccuLookAdTimes",
                                         "AccuUseTools",
                                         "AccuBuyToolsInCarport",
                                         "AccuUpgradeGoldScale",
                                         "AccuUpgradeSpeed",
                                         "AccuUpgradeAccelerate",
                                         "AccuOpenNormalBox",
                                         "AccuOpenSuperBox",
                                         "AccuLottery",
                                         "AccuLevelProgressBox",
                                         "AccuBuyLimitedReward",
                                         "AccuGetKey",
                                         "AccuGetLuckyBox",
                                         "BuyBike",
                                         "BuyRole"};
    int beginner = 0;
    for (size_t i = 0; i < quests.size(); ++i) {
        EXPECT_EQ(quests[i].id, static_cast<int>(i) + 1) << "quest ids run from 1 in table order";
        EXPECT_TRUE(kinds.count(quests[i].questName)) << quests[i].questName;
        EXPECT_GT(quests[i].count, 0);
        beginner += quests[i].isBeginnerQuest ? 1 : 0;
    }
    const int perSet = Basic("任务刷新数量");
    // The beginner quests must fill one set by themselves. The others must exceed a set: with 3
    // per set, 3 beginner quests are enough but at least 4 others are needed.
    EXPECT_GE(beginner, perSet);
    EXPECT_GT(static_cast<int>(quests.size()) - beginner, perSet);
    bool firstQuestSkin = false;
    for (const QuestRewardBoxEntity& row : Get<QuestRewardBox>().Entities) {
        EXPECT_TRUE(Item(row.itemID)) << row.itemID;
        // The first-time skin has to be in the box's own table, not just among the items.
        firstQuestSkin = firstQuestSkin || row.itemID == Basic("首次任务宝箱奖励皮肤");
    }
    EXPECT_TRUE(firstQuestSkin);

    std::set<int> weekDays;
    for (const SignDataEntity& row : Get<SignData>().Entities) {
        // The two flags are checked apart, as a row may give an item, diamonds or both.
        if (row.isItem) {
            EXPECT_TRUE(Item(row.itemID)) << row.id;
        }
        if (row.isDiamond) {
            EXPECT_GT(row.diamondAmount, 0) << row.id;
        }
        // Rows marked fixed are left out. The others must cover the days 1 to 7 and no other
        // number, though a day may have several rows.
        if (row.type != "fixed") weekDays.insert(row.date);
    }
    EXPECT_EQ(weekDays, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    std::set<int> expTypes;
    for (const GettingExpEntity& row : Get<GettingExp>().Entities) expTypes.insert(row.type);
    EXPECT_TRUE(expTypes.count(1) && expTypes.count(2));

    for (size_t i = 0; i < Get<battlePass>().size(); ++i) {
        const battlePassEntity& row = Get<battlePass>().Entities[i];
        EXPECT_EQ(row.level, static_cast<int>(i) + 1);
        // Each level pays out on two tracks, so both fields must name existing items; neither may
        // be left empty.
        EXPECT_TRUE(Item(row.normal) && Item(row.super)) << row.level;
        EXPECT_GT(row.levelExp, 0);
    }
    for (int activity : {1, 2, 3}) EXPECT_TRUE(Get<Activity>().FindById(activity)) << activity;
    for (const ActivityEntity& row : Get<Activity>().Entities) EXPECT_LT(row.startTime, row.endTime);
    // Types 0 and 1 both have to occur. Item ids of 0 or less are passed over above, so such a row
    // counts for its type alone.
    std::set<int> festivalTypes;
    for (const FestivaIActivityEntity& row : Get<FestivaIActivity>().Entities) {
        if (row.itemId > 0) {
            EXPECT_TRUE(Item(row.itemId)) << row.activityId;
        }
        if (row.redirectItemId > 0) {
            EXPECT_TRUE(Item(row.redirectItemId)) << row.activityId;
        }
        festivalTypes.insert(row.type);
    }
    EXPECT_TRUE(festivalTypes.count(0) && festivalTypes.count(1));
    for (const SuitActivityEntity& row : Get<SuitActivity>().Entities) EXPECT_TRUE(IsSkin(row.itemId));
    // The suit offer's free try wears row 0 as the mark and row 1 as the turbo.
    const auto& suitOffer = Get<SuitActivity>().Entities;
    // The rows are used by position below, so a swap of the first two would put each skin in the
    // other's place.
    ASSERT_GE(suitOffer.size(), 2u);
    EXPECT_TRUE(IsOfType(suitOffer[0].itemId, "mark"));
    EXPECT_TRUE(IsOfType(suitOffer[1].itemId, "turbo"));
    for (const TimeLimitedActivityDataEntity& row : Get<TimeLimitedActivity>().Entities) {
        // The six rewards lie in separate columns and are gathered into pairs so that one check
        // covers them.
        for (auto [type, id] : {std::pair{row.rewardType1, row.item1Id},
                                {row.rewardType2, row.item2Id},
                                {row.rewardType3, row.item3Id},
                                {row.rewardType4, row.item4Id},
                                {row.rewardType5, row.item5Id},
                                {row.rewardType6, row.item6Id}}) {
            // The id field depends on the type beside it: for an item it must be a skin, for the
            // other types it just has to be positive.
            if (type == EnumRewardType::item) {
                EXPECT_TRUE(IsSkin(id)) << id;
            } else {
                EXPECT_GT(id, 0);
            }
        }
    }
    // The names are also checked for repeats in LookupKeysAreUnique, so these are at least 30
    // different ones.
    EXPECT_GE(Get<AIName>().size(), 30u);
    EXPECT_TRUE(Get<basics>().FindByKey(basics::MinimumVersionKey));
}

}  // namespace
}  // namespace zandrove
