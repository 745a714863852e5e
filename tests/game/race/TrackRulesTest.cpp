// The track builder's rules on small hand-written tables: lengths and pieces, lanes, coin lines,
// key and chest, hazard slots, crossings, the rainbow chance and the sky road, the guide track and
// the coin pool at its limit. Every track is built in the real main scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/SpawnPool.h"
#include "engine/core/World.h"
#include "engine/text/NumberFormat.h"
#include "game/race/ResPath.h"
#include "game/race/roadItem.h"
#include "tests/game/race/TrackFixture.h"

namespace zandrove {
namespace {

using testing::ChangedTables;
using testing::SetBasics;
using testing::Track;

// One fragment of a hand-written map table: its rows' `str`, one entry per row.
struct Fragment {
    // The order of the fields is the order of the braces in the tests: `{5, Repeat("", 4), 10}` is
    // fragment 5 with four empty rows and type 10, and a shorter list leaves `type` and
    // `firstAppeare` at 0.
    int number;
    std::vector<std::string> rows;
    int type = 0;
    int firstAppeare = 0;
};

// Replaces the whole map table, so a track can draw on nothing but the fragments given here. A
// level's own rows go under 10000 plus its number, as 10003 for level 3 or 10021 for level 21.
void SetMap(ConfigTables& tables, const std::vector<Fragment>& fragments) {
    auto& rows = tables.Get<map>().Entities;
    rows.clear();
    for (const Fragment& f : fragments)
        for (const std::string& str : f.rows) {
            mapEntity row;
            // Taken before the push, so the IDs run 1, 2, 3 and on across the fragments instead of
            // starting again at each one.
            row.ID = static_cast<int>(rows.size()) + 1;
            row.Fragment = f.number;
            row.FirstAppeare = f.firstAppeare;
            row.FragmentType = f.type;
            row.str = str;
            rows.push_back(row);
        }
}

// An empty `str` gives rows without entries: they add to the length of the track but place nothing
// on it.
std::vector<std::string> Repeat(const std::string& str, int count) {
    return std::vector<std::string>(count, str);
}

// World position, while the checks on road pieces read `localPosition`, which is relative to their
// parent.
float Z(const engine::Ref<engine::GameObject>& o) { return o->transform()->position().z; }
float X(const engine::Ref<engine::GameObject>& o) { return o->transform()->position().x; }

// The coin lines as (x, z of the first coin), one per line of `coinsInRow` coins.
std::vector<std::pair<float, float>> CoinLines(LevelManager& lm, int coinsInRow) {
    // Relies on `coinList` holding the lines back to back, with the coin nearest to the road item
    // first in each. `coinsInRow` must be above 0, or the loop would never move on.
    std::vector<std::pair<float, float>> lines;
    for (size_t i = 0; i < lm.coinList.size(); i += static_cast<size_t>(coinsInRow))
        lines.emplace_back(X(lm.coinList[i]), Z(lm.coinList[i]));
    return lines;
}

// ---------------------------------------------------------------- length and pieces

TEST(TrackRules, FiftyNineRowsAtSpeedOneRoundToEighteenPiecesWithTheFinishAt1830) {
    Track t(1, ChangedTables([](ConfigTables& tables) {
                // A speed effect of 1 leaves a row at its base height of 30, so 59 rows measure 59
                // * 30 = 1770 whichever speed level is current.
                for (LevelUpEntity& row : tables.Get<LevelUp>().Entities) row.speedEffect = 1.0f;
                SetMap(tables, {{10003, Repeat("", 59)}});
            }));
    t.Build(3);
    EXPECT_EQ(LevelManager::fragmentHeight.get(), 30.0f);
    EXPECT_EQ(LevelManager::totalLength.get(), 1800.0f);  // 1770 -> 18 pieces -> 1803 -> 1800
    // The finish piece is 100 long and ends with the track, so it starts at 1800 - 100. The stage
    // length below adds one row of 30 to the 1800.
    EXPECT_EQ(t.lm().endResIns->transform()->localPosition().z, 1700.0f);
    EXPECT_EQ(LevelManager::getStageTotalLength(), 1830);
}

TEST(TrackRules, ASlowerSpeedLevelKeepsTheLongerRowsOfTheFasterOne) {
    Track t(1, ChangedTables([](ConfigTables& tables) {
                auto& rows = tables.Get<LevelUp>().Entities;
                // Speed level 1 reads the first row and level 2 the second. 30 * 1.2 = 36, while
                // 30 * 0.8 would be 24; the second build must still show 36, so the row height
                // grows with a faster level but does not shrink again.
                rows[0].speedEffect = 1.2f;
                rows[1].speedEffect = 0.8f;
            }));
    t.data().CurrentSpeedLevel = 1;
    t.Build(3);
    EXPECT_FLOAT_EQ(LevelManager::fragmentHeight.get(), 36.0f);
    t.data().CurrentSpeedLevel = 2;
    t.Build(3);
    EXPECT_FLOAT_EQ(LevelManager::fragmentHeight.get(), 36.0f);
}

TEST(TrackRules, TheSameMapTwiceMovesThePlacedPiecesInsteadOfPlacingNewOnes) {
    Track t;
    t.Build(3);
    LevelManager& lm = t.lm();
    // References to the placed objects themselves, kept so that the rebuilt track can be compared
    // by identity and not just by name or position.
    const engine::Ref<engine::GameObject> start = lm.startResIns;
    const engine::Ref<engine::GameObject> end = lm.endResIns;
    const std::vector<engine::Ref<engine::GameObject>> middle = lm.roadResList;
    // The player has moved two middle pieces ahead during the race.
    for (int i = 0; i < 2; ++i) {
        // Four middle pieces stand at 100 to 400, so a step of 400 puts the first one right behind
        // the last. The rotation keeps the list in order of z: after two rounds it reads 300, 400,
        // 500, 600, and the next build has to bring that back to 100 to 400.
        engine::Ref<engine::GameObject> first = lm.roadResList.front();
        first->transform()->SetLocalPosition(first->transform()->localPosition() +
                                             engine::Vector3(0, 0, 400));
        std::rotate(lm.roadResList.begin(), lm.roadResList.begin() + 1, lm.roadResList.end());
    }
    const int children = lm.MapBox->transform()->childCount();
    t.Build(1);  // another Highway 66 track, 1100 long
    EXPECT_EQ(lm.startResIns, start);
    EXPECT_EQ(lm.endResIns, end);
    EXPECT_EQ(end->transform()->localPosition().z, LevelManager::totalLength.get() - 100.0f);
    ASSERT_EQ(lm.roadResList.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(lm.roadResList[i]->transform()->localPosition().z, 100.0f * static_cast<float>(i + 1));
        // Which piece takes which place is left open, since the list was rotated; it just has to
        // be one of the four from the first build.
        EXPECT_NE(std::find(middle.begin(), middle.end(), lm.roadResList[i]), middle.end());
    }
    EXPECT_LE(lm.MapBox->transform()->childCount(), children + 40);  // no second set of pieces
    t.Build(11);  // Hawaii: everything under the map box goes, the new map's pieces come
    // A reference to a destroyed object tests false, which tells a start piece that was removed
    // from one that was merely moved or hidden.
    EXPECT_FALSE(start);
    EXPECT_EQ(lm.startResIns->GetName(), "Start_road(Clone)");
}

// ---------------------------------------------------------------- lanes and road items

TEST(TrackRules, RowEntriesTakeTheirLaneAndAnUnknownIdBecomesTheRamp103) {
    // An entry's column sets its x as 1.4 * column - 3.5, so column 2 is -0.7 and column 5 is 3.5.
    // Columns 6 and 7 of the third row are past the last lane and end up on it, at 3.5 too. The
    // negative id in the fourth row places nothing.
    Track t(1, ChangedTables([](ConfigTables& tables) {
                SetMap(
                    tables,
                    {{10003, {"0,0,15,0,0,0", "0,0,9999,0,0,0", "0,0,0,0,0,0,102,102", "-5,0,0,0,0,101"}}});
            }));
    LevelManager& lm = t.Build(3);
    std::vector<std::string> seen;
    // The name is cut at the bracket because pooled objects carry a suffix such as "(Clone)009"
    // that depends on the spawn order.
    for (const auto& item : lm.roadItemList)
        seen.push_back(item->GetName().substr(0, item->GetName().find('(')) + " " +
                       engine::ToString(X(item)));
    EXPECT_EQ(seen,
              (std::vector<std::string>{"land_15 -0.7", "land_102 3.5", "land_102 3.5", "land_101 3.5"}));
    // Loaded by path: only road items on its direct children would join the list, and the ramp's
    // own sits on the object itself.
    ASSERT_EQ(lm.roadItemList500.size(), 1u);
    EXPECT_EQ(lm.roadItemList500[0]->gameObject()->GetName(), "land_103(Clone)");
    EXPECT_FLOAT_EQ(lm.roadItemList500[0]->position().x, -0.7f);
    EXPECT_EQ(t.missing(), 0);
}

// ---------------------------------------------------------------- coins

struct CoinCase {
    const char* row;
    std::vector<float> lineXs;  // where a line may stand
};

class TrackCoinLines : public ::testing::TestWithParam<CoinCase> {};

TEST_P(TrackCoinLines, ThirtyCoinsInRowsOfFiveLeadUpToTheirRoadItem) {
    const std::string row = GetParam().row;
    // Twenty equal rows give the draw far more road items than the six lines need, so the number
    // of lines does not hang on a lack of items.
    Track t(3, ChangedTables([&](ConfigTables& tables) { SetMap(tables, {{10003, Repeat(row, 20)}}); }));
    LevelManager& lm = t.Build(3);
    const std::vector<std::pair<float, float>> lines = CoinLines(lm, 5);
    // Six lines are drawn; one drawn before the pool's ninth ramp, "(Clone)009", is skipped by the
    // "09" rule, and of two items at one z only the first drawn gets one.
    EXPECT_LE(lines.size(), 6u);
    // With one item per row just the "09" rule can cost a line, which leaves at least 6 - 1 = 5.
    // With two items per row, draws can also clash at one z, so no more than a single line is
    // certain.
    EXPECT_GE(lines.size(), GetParam().lineXs.size() > 1 ? 1u : 5u);
    std::vector<float> zs;
    const std::vector<float>& xs = GetParam().lineXs;
    for (const auto& [x, z] : lines) {
        // `x` is a structured binding and is copied into the capture by name, because not all
        // compilers let a lambda capture such a binding directly. The same goes for `z` below.
        EXPECT_TRUE(std::any_of(xs.begin(), xs.end(), [x = x](float want) {
            return std::abs(want - x) < 1e-5f;
        })) << x;
        // Counted before `z` is added, so a line is compared with the earlier ones and not with
        // itself.
        EXPECT_EQ(std::count(zs.begin(), zs.end(), z), 0) << "two lines before one z";
        zs.push_back(z);
        // The nearest coin 6 before its road item, the others 2.5 apart further back.
        const bool anchored =
            std::any_of(lm.roadItemList.begin(), lm.roadItemList.end(), [&, z = z](const auto& item) {
                // For a line whose first coin is at z, the item is at z + 6 and the last of the
                // five coins at z - 10, which is 16 before the item. Items with "09" in their name
                // are left out, as a line in front of one would break the skip rule.
                return Z(item) == z + 6.0f && item->GetName().find("09") == std::string::npos;
            });
        EXPECT_TRUE(anchored) << z;
    }
    // Where `i` is a multiple of 5 a new line begins, and its distance to the coin before it is
    // arbitrary.
    for (size_t i = 1; i < lm.coinList.size(); ++i)
        if (i % 5 != 0) {
            EXPECT_FLOAT_EQ(Z(lm.coinList[i - 1]) - Z(lm.coinList[i]), 2.5f);
        }
}

// By the lane formula columns 0 and 1 are at -3.5 and -2.1, but their coins are expected 1 further
// in, at -2.5 and -1.1. Columns 3 and 5 keep the plain lane x, 0.7 and 3.5.
INSTANTIATE_TEST_SUITE_P(Lanes, TrackCoinLines,
                         ::testing::Values(CoinCase{"100,0,0,0,0,0", {-2.5f}},
                                           CoinCase{"0,100,0,0,0,0", {-1.1f}},
                                           CoinCase{"0,0,0,100,0,0", {1.4f * 3 - 3.5f}},
                                           CoinCase{"100,0,0,0,0,100", {-2.5f, 3.5f}}));

// ---------------------------------------------------------------- key and chest

TEST(TrackRules, KeyAndChestLookAtEachOtherInTheOrderTheyArePlaced) {
    Track t(5);
    // With both chances at 1 the outcome no longer depends on the draw, but on the number of keys
    // held and on which object is already active.
    t.config().生成钥匙概率 = 1.0f;
    t.config().生成宝箱概率 = 1.0f;
    t.config().统一激励视频广告开关 = 0;
    LevelManager& lm = t.Build(3);
    // The build may have placed both already, and each of the two methods looks at whether the
    // other's object is active, so every case has to start with both hidden.
    auto hideBoth = [&] {
        if (lm.keyResIns) lm.keyResIns->SetActive(false);
        if (lm.chestResIns) lm.chestResIns->SetActive(false);
    };
    // Covers both ways of not being placed: the object was not made, or it exists but is inactive.
    auto on = [](const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); };

    // Three keys held: the key is placed, so the chest is not (it needs an inactive key object).
    hideBoth();
    t.data().keys = 3;
    lm.createKey();
    lm.createTreasureChest();
    EXPECT_TRUE(on(lm.keyResIns));
    EXPECT_FALSE(on(lm.chestResIns));

    // Two keys held and the chest placed first: no key.
    hideBoth();
    t.data().keys = 2;
    lm.createTreasureChest();
    lm.createKey();
    EXPECT_TRUE(on(lm.chestResIns));
    EXPECT_FALSE(on(lm.keyResIns));

    // No key held: both, the key in the first half of the road items, the chest in the second.
    hideBoth();
    t.data().keys = 0;
    lm.createKey();
    lm.createTreasureChest();
    ASSERT_TRUE(on(lm.keyResIns));
    ASSERT_TRUE(on(lm.chestResIns));
    EXPECT_LT(Z(lm.keyResIns), Z(lm.chestResIns));
    EXPECT_EQ(lm.keyResIns->transform()->position().y, 1.0f);
}

TEST(TrackRules, ARewardLevelKeepsItsKeyAndChestHiddenAndLaysGoldRowsInstead) {
    Track t;
    LevelManager& lm = t.Build(4);
    ASSERT_TRUE(lm.keyResIns);
    ASSERT_TRUE(lm.chestResIns);
    EXPECT_FALSE(lm.keyResIns->activeSelf());
    EXPECT_FALSE(lm.chestResIns->activeSelf());
    EXPECT_TRUE(lm.coinList.empty());
    ASSERT_FALSE(lm.rewardGoldItemList.empty());
    // Whole rows that fit in the track without `addTotal`, less three. A gold row goes on every
    // second one, so 17 rows would give ceil(8.5) = 9 and 16 would give 8.
    const float rows =
        std::floor((LevelManager::totalLength.get() - lm.addTotal) / LevelManager::fragmentHeight.get()) - 3;
    EXPECT_EQ(static_cast<float>(lm.rewardGoldItemList.size()), std::ceil(rows / 2.0f));
    for (const auto& row : lm.rewardGoldItemList) EXPECT_EQ(row->transform()->position().y, lm.coinsY);
}

// ---------------------------------------------------------------- hazards and crossings

TEST(TrackRules, TwentyHazardCandidatesInFourSlotsDrawEachFromItsOwnShare) {
    // Five coins, then 21 ramps in the middle lane (their pool holds 30): the last is never a
    // candidate, which leaves 20.
    Track t(9, ChangedTables([](ConfigTables& tables) {
                std::vector<std::string> rows = Repeat("0,0,15,0,0,0", 5);
                for (const std::string& ramp : Repeat("0,0,103,0,0,0", 21)) rows.push_back(ramp);
                SetMap(tables, {{10021, rows}});
            }));
    t.config().每关机关最多 = 4;
    t.config().生成钥匙概率 = 0.0f;
    t.config().生成宝箱概率 = 0.0f;
    LevelManager& lm = t.Build(21);
    std::vector<float> candidates;
    // Repeats the builder's choice of candidates: the first three items and the last one are out,
    // and so is anything before z 125. The name check drops the coins.
    for (size_t i = 3; i + 1 < lm.roadItemList.size(); ++i)
        if (Z(lm.roadItemList[i]) >= 125.0f && lm.roadItemList[i]->GetName().starts_with("land_103"))
            candidates.push_back(Z(lm.roadItemList[i]));
    ASSERT_EQ(candidates.size(), 20u);
    std::vector<int> slots;
    for (const auto& placed : lm.roadItemList500) {
        ASSERT_EQ(placed->gameObject()->GetName(), "ShitPart_PF_001(Clone)");
        // A hazard stands 3.5 before the ramp it was drawn for, so adding that back gives the
        // ramp's own z, which is then looked up by exact value.
        const float z = placed->position().z + 3.5f;
        const auto at = std::find(candidates.begin(), candidates.end(), z);
        ASSERT_NE(at, candidates.end());
        slots.push_back(static_cast<int>(at - candidates.begin()));
        EXPECT_FLOAT_EQ(placed->position().x, -0.7f);
    }
    ASSERT_EQ(slots.size(), 4u);
    for (int j = 0; j < 4; ++j) {
        // 20 candidates in 4 slots make shares of 5, and a slot draws from the first three of its
        // share: 0 to 2, 5 to 7, 10 to 12 and 15 to 17. Two neighbouring hazards are therefore at
        // least three candidates apart. The check by `j` also needs the list to be in slot order.
        EXPECT_GE(slots[j], 5 * j);
        EXPECT_LE(slots[j], 5 * j + 2);
    }
}

TEST(TrackRules, HazardsStandOnlyFromMapThreeOnAndNeverOnARewardLevel) {
    Track t;
    // A limit above 0, so that a track without hazards is due to its level and not to the setting.
    t.config().每关机关最多 = 4;
    for (int level : {3, 13, 24}) {
        // The list may still hold other items loaded by path, so the test looks for the "_PF" of
        // the hazard names instead of asking for an empty list.
        LevelManager& lm = t.Build(level);
        for (const auto& placed : lm.roadItemList500)
            EXPECT_EQ(placed->gameObject()->GetName().find("_PF"), std::string::npos) << level;
    }
}

TEST(TrackRules, EveryCrossingClearsTheRoadFromThirtyBeforeToThirtyPastIt) {
    // A ramp every 25.5 along the whole track, and more crossings asked for than there are places.
    Track t(4, ChangedTables([](ConfigTables& tables) {
                SetMap(tables, {{10031, Repeat("0,0,0,0,100,0", 60)}});
            }));
    // The track has 12 places for a crossing, z 300 to 1400 in steps of 100. A limit of 20 is more
    // than that, so each place must be filled exactly once.
    t.config().每关机关最多 = 20;
    LevelManager& lm = t.Build(31);
    std::vector<float> crossings;
    for (const auto& placed : lm.roadItemList500)
        if (placed->gameObject()->GetName().starts_with("TrainAndRoad"))
            crossings.push_back(placed->position().z);
    // The crossings may have been placed in any order, so they are sorted before the comparison.
    std::sort(crossings.begin(), crossings.end());
    std::vector<float> all;
    for (int z = 300; z <= 1400; z += 100) all.push_back(static_cast<float>(z));
    EXPECT_EQ(crossings, all);
    for (const auto& item : lm.roadItemList) {
        if (!item->GetName().starts_with("land_100(Clone)")) continue;  // the crossings' own ramps
        const float z = Z(item);
        // The band includes its near edge but not its far one: around the crossing at 300, a ramp
        // at 270 is hidden and one at 330 stays. From 330 up to 370, where the next band begins,
        // the ramps are left standing. Cleared ramps are switched off, not taken out of the list.
        const bool inBand =
            std::any_of(all.begin(), all.end(), [&](float c) { return z >= c - 30 && z < c + 30; });
        EXPECT_EQ(item->activeSelf(), !inBand) << z;
    }
}

// ---------------------------------------------------------------- rainbow

struct ChanceCase {
    const char* what;
    // The numbers in the cases below are matched to these fields by position alone, and they are
    // all ints, so a changed order would still compile and quietly test something else.
    int occuredFree, freeLimit, showRainbow, occured, upperLimit, levelcount, level, lowerLimit;
    float expected;
};

class TrackRainbowChance : public ::testing::TestWithParam<ChanceCase> {};

TEST_P(TrackRainbowChance, TheFirstRuleThatAppliesGivesTheChance) {
    const ChanceCase& c = GetParam();
    Track t;
    t.data().rainbowOccuredFree = c.occuredFree;
    t.config().成功上去彩虹关免费次数 = c.freeLimit;
    t.data().IsShowRainbow = c.showRainbow;
    t.data().rainbowOccured = c.occured;
    t.config().彩虹次数上限 = c.upperLimit;
    t.config().彩虹次数下限 = c.lowerLimit;
    // 0.2 differs from both 0 and 1, so the result tells whether the plain chance was used or one
    // of the fixed answers.
    t.config().彩虹跳台出现几率 = 0.2f;
    t.lm().levelcount = c.levelcount;
    t.data().CurrentLevel = c.level;
    EXPECT_FLOAT_EQ(t.lm().RainbowRandomness(), c.expected) << c.what;
}

// The cases follow the order of the rules, and the early ones also meet a later rule that must
// lose. The first has `showRainbow` set but its free rides used up, 3 of 3, and gives 0. The
// second has 5 ramps against a limit of 2 and still gives 1. The third is on level 38, where the
// lower limit would make a ramp certain, yet gives 0.
INSTANTIATE_TEST_SUITE_P(
    Rules, TrackRainbowChance,
    ::testing::Values(ChanceCase{"rides used up", 3, 3, 1, 0, 2, 20, 37, 1, 0.0f},
                      ChanceCase{"always offered", 0, 3, 1, 5, 2, 20, 37, 1, 1.0f},
                      ChanceCase{"ramps used up", 0, 3, 0, 2, 2, 20, 38, 1, 0.0f},
                      ChanceCase{"two levels left: the chance", 0, 3, 0, 0, 2, 20, 37, 1, 0.2f},
                      ChanceCase{"one level left: certain", 0, 3, 0, 0, 2, 20, 38, 1, 1.0f},
                      ChanceCase{"no map-1 rows: the chance", 0, 3, 0, 0, 2, 0, 38, 1, 0.2f}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Direct children in sibling order, so comparing the names also checks the order in which the
// pieces were added.
std::vector<std::string> ChildNames(engine::GameObject* object) {
    std::vector<std::string> names;
    for (engine::Transform* child : object->transform()->children())
        names.push_back(child->gameObject()->GetName());
    return names;
}

TEST(TrackRules, TheSkyRoadHasAPieceForEveryHundredOfItsLength) {
    Track t;
    // 500 / 100 = 5, so five road pieces, one collision object and five reward pieces, eleven
    // children in all.
    t.config().彩虹奖励长度 = 500;
    t.lm().CreateRainBowMap(450.0f);
    engine::GameObject* road = t.tw->Find("Rainbom");
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->transform()->localPosition(), engine::Vector3(0.0f, 200.0f, 450.0f));
    // Registering the sky road puts it in place 200 up but leaves it scaled to nothing.
    EXPECT_EQ(road->transform()->localScale(), engine::Vector3::zero());
    EXPECT_EQ(ChildNames(road),
              (std::vector<std::string>{"Normal_RainBowroad_Start(Clone)", "Normal_RainBowroad_type1(Clone)",
                                        "Normal_RainBowroad_type2(Clone)", "Normal_RainBowroad_type3(Clone)",
                                        "Normal_RainBowroad_End(Clone)", "Road_collisions(Clone)",
                                        "RainBowroad_start(Clone)", "RainBowroad_type1(Clone)",
                                        "RainBowroad_type2(Clone)", "RainBowroad_type3(Clone)",
                                        "RainBowroad_End(Clone)"}));
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(t.lm().rainbomColins[i]->transform()->localPosition().z, 100.0f * i);

    // A shorter sky road registered on the next track keeps the road pieces and renews the rewards.
    t.config().彩虹奖励长度 = 300;
    // The object found above is used again, which is why `road` can still be read after this call.
    // 300 / 100 = 3 reward pieces replace the five.
    t.lm().CreateRainBowMap(900.0f);
    EXPECT_EQ(road->transform()->localPosition().z, 900.0f);
    EXPECT_EQ(t.lm().rainbomColins.size(), 3u);
    EXPECT_EQ(t.lm().rainbomColins[2]->GetName(), "RainBowroad_type2(Clone)");

    // A world without an earlier sky road, so the road pieces are made for 300 as well: start, one
    // middle piece and end. The rewards are filled from the front instead, as start, type 1 and
    // type 2, without an end piece.
    Track fresh;
    fresh.config().彩虹奖励长度 = 300;
    fresh.lm().CreateRainBowMap(450.0f);
    EXPECT_EQ(ChildNames(fresh.tw->Find("Rainbom")),
              (std::vector<std::string>{"Normal_RainBowroad_Start(Clone)", "Normal_RainBowroad_type1(Clone)",
                                        "Normal_RainBowroad_End(Clone)", "Road_collisions(Clone)",
                                        "RainBowroad_start(Clone)", "RainBowroad_type1(Clone)",
                                        "RainBowroad_type2(Clone)"}));
}

TEST(TrackRules, TheRainbowsStartItemSwapsTheTrialInForTheRampOrThePlaceholder) {
    // Same seed and same `IsShowRainbow` as the golden case of level 13, which has both a ramp and
    // a trial; with other values the layout could lack one of them.
    Track t(777);
    t.data().IsShowRainbow = 1;
    LevelManager& lm = t.Build(13);  // a ramp and a trial (see its golden layout)
    ASSERT_TRUE(lm.RainBowIns);
    ASSERT_TRUE(lm.RainBowInsTry);
    EXPECT_TRUE(lm.GetRainBowIns());
    // The trial waits hidden at the ramp's exact position, so the swap is just a matter of
    // switching one off and the other on.
    EXPECT_FALSE(lm.RainBowInsTry->activeSelf());
    EXPECT_EQ(lm.RainBowInsTry->transform()->position(), lm.RainBowIns->transform()->position());
    lm.UseRainBowItem();
    EXPECT_FALSE(lm.RainBowIns->activeSelf());
    EXPECT_TRUE(lm.RainBowInsTry->activeSelf());
    EXPECT_FALSE(lm.GetRainBowIns());

    // Set before the build, because the ramp is decided while the track is built.
    t.data().IsShowRainbow = 0;
    t.Build(21);  // a trial and no ramp: the placeholder stands at x -1 where the trial waits
    ASSERT_FALSE(lm.RainBowIns);
    ASSERT_TRUE(lm.RainBowIns503);
    EXPECT_EQ(lm.RainBowIns503->transform()->position().x, -1.0f);
    EXPECT_EQ(lm.RainBowIns503->transform()->position().z, lm.RainBowInsTry->transform()->position().z);
    lm.UseRainBowItem();
    EXPECT_FALSE(lm.RainBowIns503->activeSelf());
    EXPECT_TRUE(lm.RainBowInsTry->activeSelf());
}

TEST(TrackRules, MapOneNeverGetsARampOrATrialSoTheRainbowCountStays) {
    Track t;
    // With this set the chance of a ramp is 1, so its absence on levels 3 to 9 comes from the map
    // and not from an unlucky draw.
    t.data().IsShowRainbow = 1;
    for (int level = 3; level <= 9; ++level) {
        LevelManager& lm = t.Build(level);
        EXPECT_FALSE(lm.RainBowIns) << level;
        EXPECT_FALSE(lm.RainBowInsTry) << level;
    }
    EXPECT_EQ(t.data().rainbowOccured, 0);
}

// ---------------------------------------------------------------- guide track

TEST(TrackRules, TheGuideTrackOfTwentyThirtyAndTenRowsIsFifteenHundredLong) {
    // There is no call to `Build` here: the first frame of a new player already builds the guide
    // track from these fragments. Its rows are 25 long, so 20 + 30 + 10 = 60 rows make 1500; the
    // four rows of fragment 5 do not count towards it.
    Track t(1, ChangedTables([](ConfigTables& tables) {
                SetMap(tables, {{0, Repeat("", 30)},
                                {1, Repeat("0,0,102,0,0,0", 20)},
                                {998, Repeat("", 10)},
                                {5, Repeat("", 4), 10}});
            }));
    LevelManager& lm = t.lm();
    EXPECT_EQ(lm.oldLevelIndex, -1);
    EXPECT_EQ(LevelManager::totalLength.get(), 1500.0f);
    std::vector<float> pieces;
    for (engine::Transform* child : lm.MapBox->transform()->children()) {
        const std::string& name = child->gameObject()->GetName();
        if (name.starts_with("Start_road") || name.starts_with("Normal_road") || name.starts_with("End_Road"))
            pieces.push_back(child->localPosition().z);
    }
    // 1500 / 100 = 15 pieces, the first at 0 and the last at 1400.
    ASSERT_EQ(pieces.size(), 15u);  // every piece placed, none recycled
    EXPECT_EQ(pieces.back(), 1400.0f);
    ASSERT_NE(lm.MapBox->transform()->Find("Road_collisions(Clone)"), nullptr);
    // Fragment 1 comes first: its boost boards fill the first twenty rows, without a launching stretch.
    ASSERT_EQ(lm.roadItemList.size(), 20u);
    // An item stands in the middle of its row: 25 / 2 = 12.5 for the first, and 12.5 + 25 * 19 =
    // 487.5 for the twentieth.
    EXPECT_EQ(Z(lm.roadItemList.front()), 12.5f);
    EXPECT_EQ(Z(lm.roadItemList.back()), 12.5f + 25.0f * 19);
    // Two guide coin lines, each of `coinsInRow` coins named "col".
    int coins = 0;
    for (engine::Transform* child : lm.MapBox->transform()->children())
        if (child->gameObject()->GetName() == "col") ++coins;
    EXPECT_EQ(coins, 2 * t.config().coinsInRow);
}

// ---------------------------------------------------------------- pools

TEST(TrackRules, TheSixtyFirstCoinTakesTheOldestOne) {
    Track t;
    LevelManager& lm = t.lm();
    engine::SpawnPool* pool = lm.roadSpawPoolDic.at(15).get();
    ASSERT_NE(pool, nullptr);
    const engine::Template& coin = lm.roadItemTemplates.at(15);
    // The guide track may be using coins of this pool. Once they are inactive the pool can hand
    // out its full 60 before it has to take one back.
    for (const auto& item : lm.roadItemList) item->SetActive(false);
    std::vector<engine::GameObject*> spawned;
    for (int i = 0; i < 61; ++i)
        spawned.push_back(
            pool->Spawn(coin, engine::Vector3(0, 0, static_cast<float>(i)), engine::Quaternion::identity()));
    // The 61st spawn returns the very object of the first, moved from z 0 to z 60 and still
    // active, so whoever holds a coin from the pool can see it move away once the limit is
    // reached.
    EXPECT_EQ(spawned[60], spawned[0]);
    EXPECT_EQ(spawned[60]->transform()->position().z, 60.0f);
    EXPECT_TRUE(spawned[60]->activeSelf());
    EXPECT_TRUE(spawned[59]->GetName().starts_with("land_15(Clone)"));
    // Items without a pool are loaded by their path each time.
    EXPECT_FALSE(lm.roadSpawPoolDic.contains(105));
    // The number is padded to two digits, so 5 becomes "05" while 105 stays as it is.
    EXPECT_EQ(*ResPath::RoadItemPath(5), "land_05");
    EXPECT_EQ(*ResPath::RoadItemPath(105), "land_105");
    EXPECT_EQ(lm.roadSpawPoolDic.at(15)->poolName(), "spawn15");
}

}  // namespace
}  // namespace zandrove
