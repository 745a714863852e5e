/*
 * Drives ItemManager through adding, using, wearing and listing items, then checks what it left
 * behind in the shared player data, the log, the reported user properties and a count of UseTools
 * events. The fixture fills the item table once per test with props, bikes and riders; one prop is
 * off sale, so refusals can be told apart from unknown ids. Held props live in HaveCarports, where
 * an entry of zero still means unlocked and a missing entry means never obtained. Several tests
 * depend on that difference, so they look for the entry before they read its amount.
 */
#include <gtest/gtest.h>

#include <set>

#include "InventoryTestSupport.h"
#include "engine/assets/Templates.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/race/GameManager.h"
#include "game/race/PlayerAvatar.h"
#include "game/race/PlayerController.h"

namespace zandrove {
namespace {

using testing::InventoryTest;

class ItemManagerTest : public InventoryTest {
  protected:
    // Counts UseTools events. gtest builds a new fixture for each test, so it starts at 0 and a
    // refused use must leave it there.
    int useTools = 0;

    ItemManagerTest() {
        AddItem(500, "inGame");     // a prop on sale
        AddItem(501, "inGame", 0);  // a prop taken off sale
        AddItem(1, "bike");
        AddItem(2, "bike");
        AddItem(3, "bike");
        AddItem(11, "rider");
        AddItem(12, "rider");
        hub->UseTools.AddListener(hub, [this] { ++useTools; });
    }
};

TEST_F(ItemManagerTest, AddingNoneUnlocksAPropWithoutHoldingOne) {
    items->AddItem(500, 0);
    // The entry must exist before its value is read, since Find gives null for an id that was
    // never added. Adding 0 has to create that entry, because it is what makes the prop unlocked.
    ASSERT_NE(data->HaveCarports.Find(500), nullptr);
    EXPECT_EQ(*data->HaveCarports.Find(500), 0);
    EXPECT_TRUE(items->isUnlock(500));
    EXPECT_TRUE(items->isHaveItem(500));

    // Unlocked is not the same as in stock: with 0 held, asking for 1 is refused, the amount does
    // not drop to -1 and no event is sent.
    EXPECT_FALSE(items->UseItem(500, 1));
    EXPECT_TRUE(tw.log().Contains("玩家物品不足"));
    EXPECT_EQ(*data->HaveCarports.Find(500), 0);
    EXPECT_EQ(useTools, 0);
}

TEST_F(ItemManagerTest, AddingReportsTheNewCountUnderTheNameAndId) {
    items->AddItem(500, 2);
    items->AddItem(500, 3);
    EXPECT_EQ(*data->HaveCarports.Find(500), 5);
    // The property key is the item's name, an underscore and the id. Adding 2 and then 3 sends two
    // reports, and the last carries the running total 5, not the 3 just added.
    const auto reports = UserProperty("inGame500_500");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(std::get<int>(reports.back()), 5);
}

TEST_F(ItemManagerTest, UsingExactlyWhatIsHeldLeavesAnEntryOfZero) {
    data->HaveCarports.Set(500, 3);
    EXPECT_TRUE(items->UseItem(500, 3));
    ASSERT_NE(data->HaveCarports.Find(500), nullptr);
    EXPECT_EQ(*data->HaveCarports.Find(500), 0);
    EXPECT_EQ(useTools, 1);
    // A use reports the remaining amount under the bare id, unlike an add, which puts the name in
    // front. Code that reads these properties has to know both keys.
    const auto reports = UserProperty("500");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(std::get<int>(reports[0]), 0);
}

TEST_F(ItemManagerTest, RefusalsAreLogLinesAndChangeNothing) {
    struct Case {
        const char* what;
        // The AddItem cases return a fixed false because the call's result is not looked at. For
        // them the proof of refusal lies in the log lines and the unchanged data.
        std::function<bool(ItemManager&)> act;  // true when the call reported success
        std::vector<const char*> lines;
    };
    data->HaveCarports.Set(500, 2);
    const std::vector<Case> cases = {
        {"add an unknown id",
         [](ItemManager& m) {
             m.AddItem(999, 1);
             return false;
         },
         {"itemID 在物品表查询失败", "添加的物品没有上架"}},
        {"add a prop off sale",
         [](ItemManager& m) {
             m.AddItem(501, 1);
             return false;
         },
         {"添加的物品没有上架"}},
        {"add a negative amount",
         [](ItemManager& m) {
             m.AddItem(500, -4);
             return false;
         },
         {"添加失败, 参数不合法"}},
        {"use an unknown id",
         [](ItemManager& m) { return m.UseItem(999, 1); },
         {"itemID 在物品表查询失败", "使用物品失败"}},
        {"use a prop never held", [](ItemManager& m) { return m.UseItem(501, 1); }, {"使用物品失败"}},
        {"use a negative amount",
         [](ItemManager& m) { return m.UseItem(500, -5); },
         {"使用失败, 参数不合法"}},
        {"use more than held", [](ItemManager& m) { return m.UseItem(500, 3); }, {"玩家物品不足"}},
    };
    tw.ExpectError("itemID 在物品表查询失败");
    tw.ExpectError("添加的物品没有上架");
    tw.ExpectError("使用物品失败");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Some cases expect the same line, such as the two that use an id nobody holds. Without
        // clearing, a line logged by an earlier case could satisfy a later one.
        tw.log().Clear();
        EXPECT_FALSE(c.act(*items));
        for (const char* line : c.lines) EXPECT_TRUE(tw.log().Contains(line)) << line;
        // Comparing the whole map also catches a refused call that creates an entry for 999 or
        // 501, which would unlock that item.
        EXPECT_EQ(data->HaveCarports, OrderedIntMap({{500, 2}}));
        EXPECT_EQ(useTools, 0);
    }
}

TEST_F(ItemManagerTest, AnOwnedSkinIsNeitherRepeatedNorReportedButStillWorn) {
    items->addSkin(2);
    items->addSkin(2);
    EXPECT_EQ(data->HaveSkinList, std::vector<int>{2});
    EXPECT_EQ(UserProperty("").size(), 1u);  // the owned list, reported once

    data->CurrentUseBikeId = 1;
    // Bike 2 is already owned, so the list must stay {2}, yet the call still has to move the bike
    // slot from 1 to 2 and report the change.
    items->addSkinAndUse(2, false);
    EXPECT_EQ(data->HaveSkinList, std::vector<int>{2});
    EXPECT_EQ(data->CurrentUseBikeId, 2);
    EXPECT_EQ(std::get<int>(UserProperty("equipBike").back()), 2);
}

TEST_F(ItemManagerTest, ATrialPieceKeepsTheOwnedPieceItReplaces) {
    data->HaveSkinList = {1};
    data->CurrentUseBikeId = 1;
    // Wearing the id held in CurrentTrySkinId counts as a trial. The slot takes bike 3, and bike 1
    // is kept in TryBeforeBikeSkinId so that it can be put back.
    data->CurrentTrySkinId = 3;
    items->WearItem(3, false);
    EXPECT_EQ(data->CurrentUseBikeId, 3);
    EXPECT_EQ(data->TryBeforeBikeSkinId, 1);
    EXPECT_TRUE(UserProperty("equipBike").empty());  // a trial is not reported

    // Another trial bike over a trial bike: the owned bike stays the one to put back.
    data->CurrentTrySkinId = 2;
    items->WearItem(2, false);
    EXPECT_EQ(data->CurrentUseBikeId, 2);
    // Copying the current slot on every trial would store 3 here, a bike the player does not own,
    // and bike 1 would be lost.
    EXPECT_EQ(data->TryBeforeBikeSkinId, 1);
}

TEST_F(ItemManagerTest, WearingAPropChangesNoSlotButRebuildsTheAvatar) {
    // The avatar loads its parts by the worn ids, 1 and 11. Empty builders are enough, as the test
    // reads just names and child counts.
    engine::Templates::Register("PlayerChoose/model1", [](engine::GameObject*) {});
    engine::Templates::Register("PlayerChoose/model11", [](engine::GameObject*) {});
    engine::Templates::Register("Tyres/TyreLine_Default", [](engine::GameObject*) {});
    data->CurrentUseBikeId = 1;
    data->CurrentUseRiderId = 11;

    engine::GameObject* holder = tw->CreateGameObject("target");
    engine::GameObject* tyre = tw->CreateGameObject("tyre");
    engine::GameObject* avatarObject = tw->CreateGameObject("PlayerAvatar");
    // The object stays inactive until target and tyreObject are set, so the avatar becomes active
    // with both fields filled.
    avatarObject->SetActive(false);
    auto* avatar = avatarObject->AddComponent<PlayerAvatar>();
    avatar->target = holder;
    avatar->tyreObject = tyre;
    avatarObject->SetActive(true);

    engine::GameObject* rider = tw->CreateGameObject("Player");
    auto* controller = rider->AddComponent<PlayerController>();
    auto* session = tw->CreateGameObject("GameManager")->AddComponent<GameManager>();
    session->player = rider;

    items->WearItem(500, true);
    EXPECT_EQ(data->CurrentUseBikeId, 1);
    EXPECT_EQ(data->CurrentUseRiderId, 11);
    ASSERT_EQ(holder->transform()->childCount(), 2);  // bike and rider, made afresh
    EXPECT_EQ(holder->transform()->GetChild(0)->gameObject()->name(), "model1(Clone)");
    EXPECT_EQ(tyre->transform()->childCount(), 1);
    EXPECT_TRUE(controller->isLayStand);

    // Twice in a row still leaves one of each part.
    items->WearItem(500, true);
    // No frame runs between the two calls, so the old parts must be gone from their parents by the
    // time WearItem returns. Parts left over would give 4 here and 2 for the tyre.
    EXPECT_EQ(holder->transform()->childCount(), 2);
    EXPECT_EQ(tyre->transform()->childCount(), 1);
}

TEST_F(ItemManagerTest, WearingAnUnknownIdChangesNothing) {
    data->CurrentUseBikeId = 1;
    items->WearItem(999, true);
    EXPECT_EQ(data->CurrentUseBikeId, 1);
}

TEST_F(ItemManagerTest, IsCurrentUseMatchesTheSlotOfTheRowsType) {
    data->CurrentUseBikeId = 2;
    data->CurrentUseRiderId = 11;
    EXPECT_TRUE(items->IsCurrentUse(*items->GetItemById(2)));
    EXPECT_FALSE(items->IsCurrentUse(*items->GetItemById(1)));
    EXPECT_TRUE(items->IsCurrentUse(*items->GetItemById(11)));
    // A prop fills no slot, even when its id matches one.
    ItemEntity prop = *items->GetItemById(500);
    prop.itemID = 2;
    EXPECT_FALSE(items->IsCurrentUse(prop));
}

TEST_F(ItemManagerTest, ARandomHeldPropIsOneOfTheHeldOnesAndNoneWithoutProps) {
    EXPECT_EQ(items->returnUnLockItem(), std::nullopt);
    // The draw goes by entries, not amounts, so 500 with 0 held can come out. The off-sale 501 can
    // too.
    data->HaveCarports = {{500, 0}, {501, 4}, {502, 1}};
    std::set<int> seen;
    // With three equally likely ids, the chance that 200 draws miss one is about 3 * (2/3)^200,
    // which is practically zero.
    for (int i = 0; i < 200; ++i) {
        const std::optional<int> id = items->returnUnLockItem();
        ASSERT_TRUE(id.has_value());
        seen.insert(*id);
    }
    EXPECT_EQ(seen, (std::set<int>{500, 501, 502}));
}

TEST_F(ItemManagerTest, TheTypeListIsBuiltOnceInTableOrder) {
    const std::vector<ItemEntity>& bikes = items->GetTypeList("bike");
    ASSERT_EQ(bikes.size(), 3u);
    EXPECT_EQ(bikes[0].itemID, 1);
    EXPECT_EQ(bikes[2].itemID, 3);
    // The row is added after the first GetTypeList call for bikes, so the cached list still has 3
    // entries. Rows that must appear in a type list have to be in the table before it is first
    // asked for.
    AddItem(4, "bike");
    EXPECT_EQ(items->GetTypeList("bike").size(), 3u);  // served from the cache
    EXPECT_TRUE(items->GetTypeList("turbo").empty());
}

TEST_F(ItemManagerTest, TheFirstManagerStaysTheInstance) {
    ItemManager* second = tw->CreateGameObject("ItemManager2")->AddComponent<ItemManager>();
    EXPECT_EQ(ItemManager::instance.get().get(), items);
    EXPECT_NE(second, items);
}

}  // namespace
}  // namespace zandrove
