// The spin wheel's model on the real main scene: the wheel's arcs, the weighted item draw, the skin
// at the row's ad count, won arcs, and the tables that would make a wheel yield nothing.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/core/GameData.h"
#include "game/rewards/LotterySystem.h"
#include "tests/game/screens/HubFixture.h"

namespace zandrove {
namespace {

using testing::HubScene;

SpinConfigEntity Row(int id, int itemID, int weight, EnumSpinType type = EnumSpinType::normal) {
    SpinConfigEntity row;
    row.id = id;
    row.type = type;
    row.itemID = itemID;
    row.itemCount = 10;
    row.itemWeight = weight;
    return row;
}

struct Wheel {
    HubScene s;
    LotterySystem& lottery = *LotterySystem::Instance.get();

    void Pool(std::vector<SpinConfigEntity> rows) { lottery.ConfigStaticData.Entities = std::move(rows); }
    void WatchCount(int count) {
        for (SpinEntity& row : lottery.lotteryStaticData.Entities) row.watchCount = count;
        lottery.InitLevelLottery();
    }
    bool IsSkinArc(int index) const {
        const LotteryReward& arc = lottery.GetCurrentLotteryReward(index);
        return arc.item.itemID == lottery.curSkin.itemID;
    }
};

TEST(LotterySystem, TheWheelHoldsThreeSkinArcsAndThreeDifferentPoolRowsThePlayerMayWin) {
    Wheel w;
    w.s.data().HaveCarports.Remove(805);  // the shield was never held: never on the wheel
    w.s.data().HaveCarports.Set(801, 0);
    EXPECT_TRUE(w.lottery.IsLevelhasReward(7));
    EXPECT_FALSE(w.lottery.IsLevelhasReward(8));
    for (int opening = 0; opening < 40; ++opening) {
        ASSERT_TRUE(w.lottery.StartSpinForLevel(7));
        ASSERT_EQ(w.lottery.spinArcList.size(), 6u);
        EXPECT_EQ(w.lottery.drawTimes, 0);
        std::set<int> ids;
        for (int i = 0; i < 6; ++i) {
            const LotteryReward& arc = w.lottery.spinArcList[static_cast<size_t>(i)];
            EXPECT_EQ(arc.hasConfig, i % 2 == 1);
            if (!arc.hasConfig) {
                EXPECT_EQ(arc.item.itemID, 23);
                continue;
            }
            EXPECT_NE(arc.item.itemID, 805);
            EXPECT_EQ(arc.config.type, EnumSpinType::normal);
            ids.insert(arc.config.id);
        }
        EXPECT_EQ(ids.size(), 3u);
    }
}

TEST(LotterySystem, RowsSharingAnIdNeverShareAWheel) {
    Wheel w;
    w.Pool({Row(1, 1000, 10), Row(1, 1001, 10), Row(2, 1000, 10), Row(3, 1001, 10)});
    for (int opening = 0; opening < 40; ++opening) {
        ASSERT_TRUE(w.lottery.StartSpinForLevel(7));
        std::multiset<int> ids;
        for (const LotteryReward& arc : w.lottery.spinArcList)
            if (arc.hasConfig) ids.insert(arc.config.id);
        EXPECT_EQ(ids.count(1), 1u);
        EXPECT_EQ(ids.size(), 3u);
    }
}

TEST(LotterySystem, TheItemDrawFollowsTheArcsWeights) {
    Wheel w;
    w.Pool({Row(1, 1000, 3), Row(2, 1001, 1), Row(3, 1000, 1)});
    w.WatchCount(3);
    std::map<int, int> wins;
    const int openings = 5000;
    for (int i = 0; i < openings; ++i) {
        ASSERT_TRUE(w.lottery.StartSpinForLevel(7));
        wins[w.lottery.spinArcList[static_cast<size_t>(w.lottery.Draw(true))].config.id]++;
    }
    EXPECT_NEAR(wins[1] / double(openings), 0.6, 0.03);
    EXPECT_NEAR(wins[2] / double(openings), 0.2, 0.03);
    EXPECT_NEAR(wins[3] / double(openings), 0.2, 0.03);
}

TEST(LotterySystem, RewardedSpinsWinItemsUntilTheAdCountThenTheSkin) {
    struct Case {
        int watchCount;
        int skinAtSpin;
    };
    // With 4 or more, or 0, the three items go first and the fourth spin finds only the skin.
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{4, 4}, Case{0, 4}}) {
        SCOPED_TRACE(c.watchCount);
        Wheel w;
        w.WatchCount(c.watchCount);
        ASSERT_TRUE(w.lottery.StartSpinForLevel(7));
        for (int spin = 1; spin <= c.skinAtSpin; ++spin) {
            const int arc = w.lottery.Draw(true);
            EXPECT_EQ(w.IsSkinArc(arc), spin == c.skinAtSpin) << "spin " << spin;
            w.lottery.SetIsDrawed(arc);
        }
        EXPECT_EQ(w.lottery.watchADTimes, c.skinAtSpin);
    }
}

TEST(LotterySystem, AWonArcYieldsTheSkinAndANewOpeningStartsAfresh) {
    Wheel w;
    ASSERT_TRUE(w.lottery.StartSpinForLevel(7));
    w.lottery.SetIsDrawed(3);
    EXPECT_EQ(w.lottery.GetCurrentLotteryReward(3).item.itemID, 23);
    EXPECT_FALSE(w.lottery.GetCurrentLotteryReward(3).hasConfig);
    w.lottery.Draw(true);
    ASSERT_TRUE(w.lottery.StartSpinForLevel(7));
    EXPECT_EQ(w.lottery.drawTimes, 0);
    EXPECT_EQ(w.lottery.watchADTimes, 0);
    EXPECT_FALSE(w.lottery.spinArcList[3].isDrawed);
}

TEST(LotterySystem, TablesThatWouldYieldNothingAreRefusedWithALine) {
    Wheel w;
    // Under three winnable rows: the missing item arcs show the skin.
    w.Pool({Row(1, 1000, 10), Row(2, 1001, 10)});
    ASSERT_TRUE(w.lottery.StartSpinForLevel(7));
    EXPECT_FALSE(w.lottery.spinArcList[5].hasConfig);
    EXPECT_EQ(w.lottery.spinArcList[5].item.itemID, 23);

    // A pool row without an item row is dropped before the draw.
    w.s.tw.ExpectError("velkor null item id: 4242");
    w.s.tw.ExpectError("itemID 在物品表查询失败");  // the item table's own line for an unknown id
    w.Pool({Row(1, 1000, 10), Row(2, 4242, 10), Row(3, 1001, 10), Row(4, 1000, 10)});
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(w.lottery.StartSpinForLevel(7));
        for (const LotteryReward& arc : w.lottery.spinArcList) EXPECT_NE(arc.config.itemID, 4242);
    }

    // Rows of no known kind are refused at load; a level's second row loses to its first.
    SpinEntity odd{.id = 50, .type = static_cast<EnumSpinType>(3), .skinID = 23, .watchCount = 3, .levelID = 8};
    SpinEntity second{.id = 51, .type = EnumSpinType::super, .skinID = 107, .watchCount = 1, .levelID = 7};
    w.lottery.lotteryStaticData.Entities.push_back(odd);
    w.lottery.lotteryStaticData.Entities.push_back(second);
    w.lottery.InitLevelLottery();
    EXPECT_FALSE(w.lottery.IsLevelhasReward(8));
    EXPECT_EQ(w.lottery.levelSpin.at(7).id, 1);
    EXPECT_EQ(w.s.data().LevelSpin.count(8), 0u);

    // No row for the level: a random row serves; with no row at all, or a skin without its item row,
    // there is no wheel.
    w.s.tw.ExpectError("velkor: no key in levelSpin.");
    EXPECT_TRUE(w.lottery.StartSpinForLevel(99));
    w.s.tw.ExpectError("has no item row; no wheel");
    w.lottery.lotteryStaticData.Entities = {SpinEntity{.id = 1, .type = EnumSpinType::normal, .skinID = 9999,
                                                       .watchCount = 3, .levelID = 7}};
    w.lottery.InitLevelLottery();
    EXPECT_FALSE(w.lottery.StartSpinForLevel(7));
    w.lottery.lotteryStaticData.Entities.clear();
    w.lottery.InitLevelLottery();
    EXPECT_FALSE(w.lottery.StartSpinForLevel(7));
}

}  // namespace
}  // namespace zandrove
