/*
 * Checks the questions the game asks of the loaded player state: item rows, derived counts and
 * speeds, asset paths, opponents for a race, rewards after one, and pending battle-pass awards. A
 * test first edits its own copy of the config tables, then calls Load to make the state, the
 * config and the managers around it, and finally adjusts public fields to set up a situation. The
 * fixtures for races and for the battle pass build on the same base. Results are read from return
 * values, the owned lists, the preferences, the log and the recorded analytics.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "GameDataTestSupport.h"
#include "engine/assets/MissingAssets.h"
#include "engine/assets/ResourceRegistry.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/race/GameManager.h"
#include "game/rewards/LotterySystem.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/AnalyticsLog.h"
#include "game/services/MorvaneSDK.h"
#include "platform/prefs/PlayerPrefs.h"
#include "testing/TestWorld.h"

namespace zandrove {
namespace {

// The player state loaded from the shared fixture tables, with the rows these tests add.
class GameDataLookupsTest : public ::testing::Test {
  protected:
    engine::TestWorld tw;
    // A private copy, so rows added by one test do not show up in another. Rows have to be added
    // before Load, which hands the tables to the state.
    std::shared_ptr<ConfigTables> tables = std::make_shared<ConfigTables>(*testing::FixtureTables());
    // The four pointers stay null until Load has run; a test that touches them earlier would
    // dereference null.
    GameData* data = nullptr;
    ItemManager* items = nullptr;
    GameManager* session = nullptr;
    GameConfig* config = nullptr;

    // The name defaults to type and id, such as turbo720, and the model is always model followed
    // by the id, which the asset tests rely on for their paths. Call it before Load, since the
    // rows are sorted there.
    void AddItem(int id, std::string type, std::string name = {}, int order = 20) {
        ItemEntity row;
        row.itemID = id;
        row.itemType = std::move(type);
        row.itemName = name.empty() ? row.itemType + std::to_string(id) : std::move(name);
        row.itemModel = "model" + std::to_string(id);
        row.order = order;
        row.isActive = 1;
        tables->Get<item>().Entities.push_back(row);
    }

    // Loads the player state as the main scene does, then the managers it works with.
    void Load() {
        data = testing::MakeGameData(tw.world(), tables);
        engine::GameObject* configObject = tw->CreateGameObject("GameConfig");
        // The config object stays inactive and the static instance is assigned by hand, so the
        // tests can set its fields directly and the state finds them through GameConfig::instance.
        configObject->SetActive(false);
        config = configObject->AddComponent<GameConfig>();
        GameConfig::instance = config;
        items = tw->CreateGameObject("ItemManager")->AddComponent<ItemManager>();
        session = tw->CreateGameObject("GameManager")->AddComponent<GameManager>();
    }

    AnalyticsLog& analytics() { return tw->Get<AnalyticsLog>(); }
};

// ---------------------------------------------------------------- item lookups

TEST_F(GameDataLookupsTest, TheGrantClassIsDerivedInItsOrder) {
    // Each row sets the type against the name to show which test wins: type inGame comes first,
    // then the names Gold and Diamond, then type box, and whatever is left counts as a skin. Row
    // 705 is a box named Gold and therefore comes out as gold.
    struct Case {
        int id;
        const char* type;
        const char* name;
        itemSort expected;
    };
    const Case cases[] = {
        {701, "inGame", "Gold", itemSort::prop},  // the type is tested first
        {702, "inGame", "Diamond", itemSort::prop},
        {703, "currency", "Gold", itemSort::gold},
        {704, "currency", "Diamond", itemSort::diamond},
        {705, "box", "Gold", itemSort::gold},  // the name before the box type
        {706, "box", "NormalBox", itemSort::box},
        {707, "bike", "Cruiser", itemSort::skin},
        {708, "currency", "Key", itemSort::skin},
    };
    for (const Case& c : cases) AddItem(c.id, c.type, c.name);
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The stored class is first set to a wrong one, so the check passes only if GetItemById
        // derives it again and writes it into the row it returns.
        data->ItemDataBase.FindById(c.id)->itemSort =
            itemSort::box == c.expected ? itemSort::skin : itemSort::box;
        const ItemEntity* row = data->GetItemById(c.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->itemSort, c.expected);
    }
}

TEST_F(GameDataLookupsTest, AMissingItemIsNothingAndChangesNoRow) {
    Load();
    // A lookup that fails must not leave a derived class on some other row, so the whole table is
    // compared with a copy taken before the call.
    const std::vector<ItemEntity> before = data->ItemDataBase.Entities;
    EXPECT_EQ(data->GetItemById(4242), nullptr);
    ASSERT_EQ(data->ItemDataBase.Entities.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(data->ItemDataBase.Entities[i].itemSort, before[i].itemSort);
}

TEST_F(GameDataLookupsTest, ARepeatedItemIdGivesTheRowOfTheLowerOrder) {
    // Duplicates are settled by the sort, not by the order of adding: the row with order 3 is
    // added last and still wins over the one with order 8.
    AddItem(710, "rider", "late", 8);
    AddItem(710, "rider", "early", 3);
    AddItem(711, "rider", "second", 4);
    AddItem(711, "rider", "first", 4);  // same order: the lower position after the sort
    Load();
    EXPECT_EQ(data->GetItemById(710)->itemName, "early");
    // With equal order and id the sort leaves both rows where they were relative to each other.
    // The row named second was added first, so it is the one found.
    EXPECT_EQ(data->GetItemById(711)->itemName, "second");
}

// ---------------------------------------------------------------- derived values

TEST_F(GameDataLookupsTest, CountsFollowTheCurrentLevelAndMap) {
    Load();
    data->CurrentLevel = 14;  // map 2 of levels 11..20
    EXPECT_EQ(data->GetCurrentMapLevelCount(), 10);
    EXPECT_EQ(data->GetNextLevelData()->id, 15);
    EXPECT_EQ(data->getBikeLevelCount(), 3);
    // The fixture has three bike levels, so level 3 is the last one.
    data->CurrentBikeLevel = 3;
    EXPECT_TRUE(data->isCurrentBikeLevelMax());

    // Entities is indexed from 0, so 13 is the row of level 14. The map id of 7 is larger than the
    // levelCount of 5 to show the reduction to 2; a levelCount of 0 switches it off and gives the
    // map id back.
    data->LevelDataBase.Entities[13].mapID = 7;
    config->levelCount = 5;
    EXPECT_EQ(data->getCurrentLevelByCountLevel(), 2);
    config->levelCount = 0;
    EXPECT_EQ(data->getCurrentLevelByCountLevel(), 7);

    // No row has this level, and both counts answer 0 instead of failing.
    data->CurrentLevel = 999;
    EXPECT_EQ(data->GetCurrentMapLevelCount(), 0);
    EXPECT_EQ(data->getCurrentLevelByCountLevel(), 0);
}

TEST_F(GameDataLookupsTest, ThePlayersMapCountAddsTheRacesOfEveryEarlierMap) {
    // The win counts of maps 1 to 3 become 5, 6 and 7.
    for (int map = 1; map <= 3; ++map)
        tables->Get<stage>().Entities.push_back({.mapId = map, .mapWinCount = 4 + map});
    Load();
    data->CurrentStageLevel = 3;
    data->CurrentMapWinCount = 2;
    // On map 3 with 2 wins the sum is 1 + 2 + 4 + 5 = 12. Each earlier map adds its win count less
    // one, and the count of 7 for the current map does not enter.
    EXPECT_EQ(data->GetPlayerCurrentMapCount(), 1 + 2 + (5 - 1) + (6 - 1));
}

TEST_F(GameDataLookupsTest, ProgressMapsAnswerZeroForAnIdWithoutAnEntry) {
    Load();
    // An entry is set for one id in each map and another id is asked for as well, so a missing
    // entry must read as 0.
    data->RefitProgressDictionary.Set(2, 3);
    data->SkinProgressDictionary.Set(12, 4);
    EXPECT_EQ(data->GetRefitProgress(2), 3);
    EXPECT_EQ(data->GetRefitProgress(1), 0);
    EXPECT_EQ(data->GetSkinProgress(12), 4);
    EXPECT_EQ(data->GetSkinProgress(11), 0);
}

TEST_F(GameDataLookupsTest, RefitsAndSetsFollowWhatIsWorn) {
    // The refit row turns bike 1 into bike 90 at stage 1. Suit 7 pairs that refitted bike with
    // rider 12, and suit 8 pairs mark 201 with turbo 301.
    tables->Get<Refit>().Entities.push_back({.BikeId = 1, .RefitStage = 1, .RefitBikeId = 90});
    tables->Get<Suit>().Entities.push_back({.id = 7, .bikeID = 90, .riderID = 12});
    tables->Get<Suit>().Entities.push_back({.id = 8, .markID = 201, .turboID = 301});
    Load();
    data->CurrentUseBikeId = 90;
    data->CurrentUseRiderId = 12;
    data->CurrentUseMarkId = 201;
    data->CurrentUseTurboId = 300;

    // At 0 the config switch hides the refit even though bike 90 is worn; at 1 the same state
    // finds the row.
    config->改装开关 = 0;
    EXPECT_EQ(data->IsUseRefitBike(1), nullptr);
    config->改装开关 = 1;
    ASSERT_NE(data->IsUseRefitBike(1), nullptr);
    EXPECT_EQ(data->IsUseRefitBike(1)->RefitStage, 1);
    // The second argument asks for a given stage. Bike 90 is stage 1, so asking for stage 2 finds
    // nothing.
    EXPECT_EQ(data->IsUseRefitBike(1, 2), nullptr);

    EXPECT_EQ(data->GetCurSetIDOfBikeRider(), 7);
    EXPECT_EQ(data->GetCurSetIDOfTurboMark(), 0);  // the mark's suit wants turbo 301
    data->CurrentUseTurboId = 301;
    EXPECT_EQ(data->GetCurSetIDOfTurboMark(), 8);
    // Turbo 301 has just been put on in place of 300, so only the former counts as in use.
    EXPECT_TRUE(data->IsUseTrySkin(301));
    EXPECT_FALSE(data->IsUseTrySkin(300));
}

TEST_F(GameDataLookupsTest, TheTopSpeedIsTheSpeedStepTimesBothDashFactors) {
    tables->Get<zandrove::LevelUp>().Entities.push_back({.level = 1, .speedEffect = 0.5f});
    Load();
    data->CurrentSpeedLevel = 1;
    config->完美冲刺速度百分比 = 2.0f;
    config->加速buff冲刺加成 = 1.1f;
    // The expected value works out as 0.5 * 2.0 * 1.1 * 200 = 220.
    EXPECT_FLOAT_EQ(data->GetMaxSpeed(), 0.5f * 2.0f * 1.1f * 200.0f);
    // The speed table has no row for level 9, and the speed is then 0.
    data->CurrentSpeedLevel = 9;
    EXPECT_EQ(data->GetMaxSpeed(), 0.0f);
}

TEST_F(GameDataLookupsTest, QualityColoursAreHexDigitsInUpperCase) {
    Load();
    // Channels are scaled to 255 and rounded: 0.5 gives 127.5, which becomes 128 or hex 80, and
    // the alpha of 0.2 gives 51 or hex 33.
    data->QualityColors = {engine::Color(1.0f, 0.5f, 0.0f, 1.0f), engine::Color(0.0f, 0.0f, 1.0f, 0.2f)};
    EXPECT_EQ(data->GetQualityColorHexRGB(0), "FF8000");
    EXPECT_EQ(data->GetQualityColorHexRGBA(0), "FF8000FF");
    // Index 1 is an exception for limited rewards and gets a fixed colour without alpha, while
    // index 0 uses its own entry with alpha.
    EXPECT_EQ(data->GetQualityColorForLimitedReward(1), "FF00EF");
    EXPECT_EQ(data->GetQualityColorForLimitedReward(0), "FF8000FF");
    EXPECT_EQ(data->GetQualityColorHexRGBA(1), "0000FF33");
    // The list has two entries, so index 5 is out of range and falls back to white.
    EXPECT_EQ(data->GetQualityColorHexRGB(5), "FFFFFF");
}

// ---------------------------------------------------------------- models and icons

TEST_F(GameDataLookupsTest, ModelsAndIconsLoadByTheItemsPaths) {
    AddItem(720, "turbo");
    // Three model fields lead to different folders: itemModel is used for the player, icons and
    // normal turbo, itemModel1 for tyre, weapon and turbo, and itemModel2 for the permanent turbo.
    tables->Get<item>().Entities.back().itemModel1 = "fire";
    tables->Get<item>().Entities.back().itemModel2 = "fire_forever";
    Load();
    auto& resources = tw->Get<engine::ResourceRegistry>();
    const char* templatePaths[] = {"PlayerChoose/model720",
                                   "PlayerChoose/model720_Static",
                                   "Tyres/fire",
                                   "All_Weapons/fire",
                                   "Turbo/fire",
                                   "Turbo/model720",
                                   "Turbo/fire_forever"};
    // Each template and sprite is named after its own path, so the name that comes back tells
    // which path was requested.
    for (const char* path : templatePaths)
        resources.Add(path, engine::Template(path, [](engine::GameObject*) {}));
    const char* spritePaths[] = {"RefitSkinIcon/model720", "ActivityIcon/model720_2",
                                 "ActivityIcon/model720_1", "SkinIcon/model720", "SpinIcon/model720"};
    for (const char* path : spritePaths) resources.Add(path, engine::Sprite{path, 1, 1});

    auto name = [](const engine::TemplatePtr& t) { return t ? t->name() : std::string("<none>"); };
    EXPECT_EQ(name(data->GetBikeRiderModelById(720)), "PlayerChoose/model720");
    EXPECT_EQ(name(data->GetRiderStaticModelById(720)), "PlayerChoose/model720_Static");
    EXPECT_EQ(name(data->GetTyreModelById(720)), "Tyres/fire");
    EXPECT_EQ(name(data->GetWeaponById(720)), "All_Weapons/fire");
    EXPECT_EQ(name(data->GetTurboModelById(720)), "Turbo/fire");
    EXPECT_EQ(name(data->GetTurboModelNormalById(720)), "Turbo/model720");
    EXPECT_EQ(name(data->GetTurboModelForeverById(720)), "Turbo/fire_forever");

    auto sprite = [](const engine::SpritePtr& s) { return s ? s->name : std::string("<none>"); };
    EXPECT_EQ(sprite(data->GetRefitBikeIconById(720)), "RefitSkinIcon/model720");
    EXPECT_EQ(sprite(data->GetActivityIconById(720, true)), "ActivityIcon/model720_2");
    EXPECT_EQ(sprite(data->GetActivityIconById(720, false)), "ActivityIcon/model720_1");
    EXPECT_EQ(sprite(data->GetBikeRiderIconById(720)), "SkinIcon/model720");
    EXPECT_EQ(sprite(data->GetSpinItemIconById(720)), "SpinIcon/model720");
    // A request for a path that was not registered would be counted here, so 0 also rules out
    // failed attempts before the right path.
    EXPECT_EQ(tw->Get<engine::MissingAssets>().Count(), 0);
}

TEST_F(GameDataLookupsTest, AnItemWithoutAWeaponModelLoadsNothing) {
    Load();
    EXPECT_EQ(data->GetWeaponById(11), nullptr);  // rider 11 names no weapon
    EXPECT_EQ(data->GetWeaponById(4242), nullptr);
    EXPECT_EQ(data->GetBikeRiderModelById(4242), nullptr);
    // Null results alone would also fit a failed load. The count of 0 shows that no path was
    // requested when the item or its weapon name is missing.
    EXPECT_EQ(tw->Get<engine::MissingAssets>().Count(), 0);
}

TEST_F(GameDataLookupsTest, MapPicturesComeFromTheFirstLevelOfTheMap) {
    Load();
    data->LevelDataBase.Entities[10].mapIcon = "beach";  // level 11, the first of map 2
    // Level 12 belongs to the same map but names a picture that is not registered, so taking any
    // level but the map's first would fail.
    data->LevelDataBase.Entities[11].mapIcon = "later";
    auto& resources = tw->Get<engine::ResourceRegistry>();
    // Both pictures have the same file name in different folders; the sprite names tell which
    // folder was used.
    resources.Add("MapCircleIcon/beach", engine::Sprite{"circle", 1, 1});
    resources.Add("MapRectangleIcon/beach", engine::Sprite{"rectangle", 1, 1});
    EXPECT_EQ(data->GetStageIconById(2, true)->name, "circle");
    EXPECT_EQ(data->GetStageIconById(2, false)->name, "rectangle");
    EXPECT_EQ(data->GetStageIconById(99, true), nullptr);
}

// ---------------------------------------------------------------- AI picks

TEST_F(GameDataLookupsTest, AnAIBikeLevelIsSpreadAroundThePlayersAndKeptWithinTheTable) {
    // Together with the fixture's three rows the table now reaches from level 1 to level 10.
    for (int level = 4; level <= 10; ++level)
        tables->Get<zandrove::bikeLevel>().Entities.push_back({.level = level});
    Load();
    struct Case {
        int playerLevel;
        int offset;
        int lowest;
        int highest;
    };
    // A draw covers the player's level plus or minus the offset and is then clamped to the table.
    // Level 10 with offset 3 would reach 13 but stops at 10, leaving the four values 7 to 10;
    // offset 0 leaves only the player's own level.
    const Case cases[] = {{1, 2, 1, 3}, {10, 3, 7, 10}, {5, 0, 5, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerLevel);
        data->CurrentBikeLevel = c.playerLevel;
        session->MaxOffsetOfAIBikeLevel = c.offset;
        std::map<int, int> seen;
        // A thousand draws over at most five values make it practically certain that each possible
        // level turns up, so the exact bounds can be compared.
        for (int i = 0; i < 1000; ++i) ++seen[data->GetRandomAIMotorLevel()];
        EXPECT_EQ(seen.begin()->first, c.lowest);
        EXPECT_EQ(seen.rbegin()->first, c.highest);
        EXPECT_EQ(static_cast<int>(seen.size()), c.highest - c.lowest + 1);
    }
    // From level 1 with a spread of 2, three of the five draws (-1, 0, 1) become level 1.
    data->CurrentBikeLevel = 1;
    session->MaxOffsetOfAIBikeLevel = 2;
    int ones = 0;
    for (int i = 0; i < 5000; ++i) ones += data->GetRandomAIMotorLevel() == 1;
    // Three of five equally likely draws give 0.6. The tolerance of 0.05 is about seven standard
    // deviations for 5000 draws, so chance will hardly ever break the test.
    EXPECT_NEAR(ones / 5000.0, 0.6, 0.05);
}

TEST_F(GameDataLookupsTest, AnAIRiderIsTheForcedSkinOrARandomRider) {
    Load();
    std::set<int> riders;
    // Only items of type rider may be picked, and the fixture has two. 200 draws are ample to see
    // both.
    for (int i = 0; i < 200; ++i) riders.insert(data->GetRiderStaticModelRandom());
    EXPECT_EQ(riders, (std::set<int>{11, 12}));
    // A non-zero AISkinID overrides the random pick.
    data->AISkinID = 12;
    EXPECT_EQ(data->GetRiderStaticModelRandom(), 12);
}

// ---------------------------------------------------------------- after a race

class AfterRaceTest : public GameDataLookupsTest {
  protected:
    // The after-race methods take the level from the session's race record and not from
    // CurrentLevel, so a test has to name the finished level here.
    void Raced(int level) { session->CompeRecord->level = level; }
};

TEST_F(AfterRaceTest, APassedLevelUnlocksItsPropWithoutHoldingOne) {
    Load();
    Raced(12);
    data->HaveCarports.Clear();
    data->UnlockItem();
    ASSERT_NE(data->HaveCarports.Find(501), nullptr);
    // The entry itself marks the prop as unlocked and its value is the number held. A count of 0
    // is therefore different from no entry, and the battle pass relies on that difference.
    EXPECT_EQ(*data->HaveCarports.Find(501), 0);
    const NamedEventRecord* event = analytics().LastNamedEvent("unlockedInGameItem");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(std::get<int>(*event->properties.Find("itemID")), 501);
}

TEST_F(AfterRaceTest, TheMagnetIsGivenOnceWithItsUnlock) {
    // The fixture's level 5 unlocks prop 500. Renamed to Magnet, it comes with one unit, unlike
    // prop 501 above, which is unlocked with none.
    tables->Get<item>().Entities[1].itemName = "Magnet";  // prop 500
    Load();
    tw->CreateGameObject("MorvaneSDK")->AddComponent<MorvaneSDK>();
    Raced(5);
    data->HaveCarports.Clear();
    data->UnlockItem();
    EXPECT_EQ(*data->HaveCarports.Find(500), 1);
    const OperationsDataRecord* obtained = analytics().LastOperationsData("items_obtain");
    ASSERT_NE(obtained, nullptr);
    EXPECT_EQ(*obtained->data.Find("sub_category"), "关卡结算_道具解锁");
}

TEST_F(AfterRaceTest, AMissingLevelOrItemRowSkipsTheUnlock) {
    // Entities is indexed from 0, so 6 is the row of level 7.
    tables->Get<Level>().Entities[6].unlockItemID = 4242;  // level 7 unlocks an item without a row
    Load();
    data->HaveCarports.Clear();
    // Three ways to unlock nothing: a level without a row, an unlock id without an item row, and a
    // level that names no unlock. The first two leave a message in the log, and none of them may
    // create an entry or send an event.
    Raced(999);
    data->UnlockItem();
    Raced(7);
    data->UnlockItem();
    Raced(3);  // unlocks nothing
    data->UnlockItem();
    EXPECT_TRUE(data->HaveCarports.empty());
    EXPECT_TRUE(tw.log().Contains("no Level row for level 999"));
    EXPECT_TRUE(tw.log().Contains("4242, which has no item row"));
    EXPECT_EQ(analytics().LastNamedEvent("unlockedInGameItem"), nullptr);
}

TEST_F(AfterRaceTest, TheFirstRunsSkinIsGivenOnce) {
    Load();
    // The free skin belongs to the end of the first reward run. Should the fixture move that
    // level, the test stops here instead of failing further down for a less obvious reason.
    ASSERT_EQ(data->firstProgressRewardLevel, 10);
    data->HaveSkinList = {2, 11};
    Raced(10);
    data->TryIfCanGetFreeLevelReward();
    EXPECT_EQ(data->HaveSkinList, (std::vector<int>{2, 11, 201}));
    EXPECT_EQ(data->isFirstGetLevelProgressBox, 0);
    // The flag is already in the preferences without a save, so the gift cannot be had again after
    // a restart.
    EXPECT_EQ(platform::PlayerPrefs::GetInt("isFirstGetLevelProgressBox", -1), 0);

    // The list is put back so that a second gift would be visible; it stays at two pieces because
    // the flag is spent.
    data->HaveSkinList = {2, 11};
    data->TryIfCanGetFreeLevelReward();
    EXPECT_EQ(data->HaveSkinList, (std::vector<int>{2, 11}));
}

TEST_F(AfterRaceTest, ARandomFirstRunGivesAnUnownedSkinOfThePool) {
    // A reward id of -1 stands for a random skin out of the pool table. Index 9 is level 10, the
    // end of the first run.
    tables->Get<Level>().Entities[9].progressRewardSkinID = -1;  // level 10
    for (int id : {12, 201, 4242, 301})
        tables->Get<LevelProgressRewardRandomData>().Entities.push_back({id, id});
    Load();
    // Pieces 12 and 301 are owned and 4242 has no item row, which leaves 201 as the only candidate
    // and makes the random pick predictable.
    data->HaveSkinList = {2, 11, 12, 301};
    Raced(10);
    data->TryIfCanGetFreeLevelReward();
    // 4242 has no item row, and the rest but 201 are owned.
    EXPECT_EQ(data->HaveSkinList, (std::vector<int>{2, 11, 12, 301, 201}));
    // The reward page of the same run offers the very skin that was given.
    EXPECT_EQ(data->LevelProgressRewardDict.at(10).itemID, 201);
}

TEST_F(AfterRaceTest, ARandomFirstRunWithEveryPoolSkinOwnedGivesNoSkin) {
    tables->Get<Level>().Entities[9].progressRewardSkinID = -1;
    tables->Get<LevelProgressRewardRandomData>().Entities.push_back({1, 12});
    tables->Get<LevelProgressRewardRandomData>().Entities.push_back({2, 4242});
    Load();
    data->HaveSkinList = {2, 11, 12};
    Raced(10);
    data->TryIfCanGetFreeLevelReward();
    EXPECT_EQ(data->HaveSkinList, (std::vector<int>{2, 11, 12}));
    // With no candidate left the entry keeps its -1, and the flag is spent all the same.
    EXPECT_EQ(data->LevelProgressRewardDict.at(10).itemID, -1);  // the page gives gold instead
    EXPECT_EQ(data->isFirstGetLevelProgressBox, 0);
}

TEST_F(AfterRaceTest, AFixedRewardWithoutAnItemRowIsNeverAdded) {
    tables->Get<Level>().Entities[9].progressRewardSkinID = 4242;
    Load();
    data->HaveSkinList = {2, 11};
    Raced(10);
    // The reward id is checked against the item table first, since an id without a row in the
    // owned list would have no model or icon to show.
    data->TryIfCanGetFreeLevelReward();
    EXPECT_EQ(data->HaveSkinList, (std::vector<int>{2, 11}));
    EXPECT_TRUE(tw.log().Contains("4242 of level 10 has no item row"));
}

TEST_F(AfterRaceTest, OtherAdRewardsOfALevelAreItsProgressSkinOrItsWheel) {
    Load();
    EXPECT_FALSE(data->IsLevelhasOtherRewardAD(3));  // no wheel at all
    engine::GameObject* wheel = tw->CreateGameObject("LotterySystem");
    // The wheel is filled while its object is inactive and switched on afterwards, so its row is
    // in place when the component becomes active.
    wheel->SetActive(false);
    auto* lottery = wheel->AddComponent<LotterySystem>();
    lottery->lotteryStaticData.Entities.push_back({.id = 1, .type = EnumSpinType::normal, .levelID = 3});
    wheel->SetActive(true);

    EXPECT_TRUE(data->IsLevelhasOtherRewardAD(20));  // a progress skin
    EXPECT_TRUE(data->IsLevelhasOtherRewardAD(3));   // the wheel
    EXPECT_FALSE(data->IsLevelhasOtherRewardAD(4));
    data->CurrentLevel = 3;
    // An argument of 0 stands for the player's current level, which was just set to 3.
    EXPECT_TRUE(data->IsLevelhasOtherRewardAD(0));

    // Level 3 unlocks no item, so the wheel alone makes it count; level 4 has neither.
    EXPECT_TRUE(data->IsUnlockItemOrSpinLevel(3));
    EXPECT_FALSE(data->IsUnlockItemOrSpinLevel(4));
}

// ---------------------------------------------------------------- battle pass

class BattlePassTest : public GameDataLookupsTest {
  protected:
    // The rows are added in the constructor so that they are in the tables before any test calls
    // Load.
    BattlePassTest() {
        // Levels 1 and 2: gold and prop 500 on the normal track, diamonds on the advance track.
        tables->Get<item>().Entities.push_back({.itemID = 1000, .itemName = "Gold", .itemType = "currency"});
        tables->Get<item>().Entities.push_back(
            {.itemID = 1001, .itemName = "Diamond", .itemType = "currency"});
        tables->Get<zandrove::battlePass>().Entities.push_back({1, 1000, 100, 1001, 5, 10});
        tables->Get<zandrove::battlePass>().Entities.push_back({2, 500, 1, 1001, 5, 10});
    }
};

TEST_F(BattlePassTest, PendingAwardsFollowTheReachedLevelsClaimsPropsAndTheAdvance) {
    Load();
    data->HaveCarports.Clear();
    // normal and super map a level to 1 once its award on that track is claimed. An advance of -1
    // means the advance track has not been bought, and 0 means it has.
    struct Case {
        const char* what;
        int level;
        OrderedIntMap normal;
        OrderedIntMap super;
        int advance;
        bool expected;
    };
    const Case cases[] = {
        {"nothing reached", 0, {}, {}, -1, false},
        {"a normal award to claim", 1, {}, {}, -1, true},
        {"only advance awards left, advance not bought", 1, {{1, 1}}, {}, -1, false},
        {"only advance awards left, advance bought", 1, {{1, 1}}, {}, 0, true},
        {"everything claimed", 1, {{1, 1}}, {{1, 1}}, 0, false},
        {"a prop never unlocked waits", 2, {{1, 1}}, {{1, 1}, {2, 1}}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data->BattlePass_CurrentLevel = c.level;
        data->BattlePassNormalAwardState = c.normal;
        data->BattlePassSuperAwardState = c.super;
        data->BattlePass_CurrentAwardAdvancedLevel = c.advance;
        EXPECT_EQ(data->IsUnclaimedBPAward(), c.expected);
    }
    // Continues from the last case. Level 2's normal award is prop 500, which was held back while
    // there was no entry for it; an entry with a count of 0 is enough to make the award claimable.
    data->HaveCarports.Set(500, 0);
    EXPECT_TRUE(data->IsUnclaimedBPAward());
}

TEST_F(BattlePassTest, LevelsBeyondTheTablePayUntilReceived) {
    Load();
    // Both awards on the normal track are claimed and the advance is not bought, so only the
    // levels beyond the two in the table can still be pending.
    data->BattlePassNormalAwardState = {{1, 1}, {2, 1}};
    data->BattlePass_CurrentLevel = 5;
    EXPECT_TRUE(data->IsUnclaimedBPAward());  // nothing received yet: counted from level 2
    // receivedLevel remembers up to which level the extra awards were taken. At 5 nothing is left
    // for level 5, and reaching level 6 opens the next one.
    platform::PlayerPrefs::SetInt("receivedLevel", 5);
    EXPECT_FALSE(data->IsUnclaimedBPAward());
    data->BattlePass_CurrentLevel = 6;
    EXPECT_TRUE(data->IsUnclaimedBPAward());
}

TEST_F(BattlePassTest, AnEmptyTableWithNoLevelHasNothingPending) {
    // With no rows there is no last level to count from, and the check has to answer without
    // reading one.
    tables->Get<zandrove::battlePass>().Entities.clear();
    Load();
    data->BattlePass_CurrentLevel = 0;
    EXPECT_FALSE(data->IsUnclaimedBPAward());
}

// Stands in the scene for the main screen's battle-pass bar, counting the refreshes it is asked for.
class ProgressBarProbe : public engine::Behaviour {
    // Registers RefreshUI with the engine, so that it can be called on a bar of which the main
    // screen knows only the transform.
    ZANDROVE_METHODS(ProgressBarProbe, ZMETHOD(ProgressBarProbe, RefreshUI))

  public:
    int refreshed = 0;
    void RefreshUI() { ++refreshed; }
};

TEST_F(BattlePassTest, ExperienceIsStoredAndTheBarRefreshesASecondLater) {
    Load();
    auto* ui = tw->CreateGameObject("UIManager")->AddComponent<UIManager>();
    auto* bar = tw->CreateGameObject("BattlePassProcess")->AddComponent<ProgressBarProbe>();
    ui->battlePassProcess = bar->transform();
    data->BattlePass_CurrentLevelExp = 4;
    data->addBattlePassExp(6);
    EXPECT_EQ(data->BattlePass_CurrentLevelExp, 10);
    // The sum 4 + 6 = 10 is written to the preferences at once; only the refresh of the bar is
    // delayed.
    EXPECT_EQ(platform::PlayerPrefs::GetInt("BattlePass_CurrentLevelExp", -1), 10);
    // The two steps lie on either side of the one-second delay, at 0.9 and 1.1 seconds, which
    // avoids depending on the exact frame.
    tw.Advance(0.9f);
    EXPECT_EQ(bar->refreshed, 0);
    tw.Advance(0.2f);
    EXPECT_EQ(bar->refreshed, 1);
}

}  // namespace
}  // namespace zandrove
