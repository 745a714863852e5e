/*
 * Checks how rewards are drawn and handed out, and how the award and showroom pictures follow. A
 * weighted draw first drops the rows that may not be won, sums the weights left, asks a range
 * random for a number from 1 up to that sum and walks the rows until the number is reached. A
 * scripted random replaces the real one, so tests choose the number and can see the range
 * requested. An award is then granted by its item's class: it changes a wallet, adds a prop or
 * skin, or is left to the caller. All of it works on the shared player data that the fixtures
 * fill.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "InventoryTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/ResourceRegistry.h"
#include "engine/core/Random.h"
#include "game/core/ItemManager.h"
#include "game/core/MyExtensions.h"
#include "game/core/Utility.h"
#include "game/liveops/BattlePassUI.h"
#include "game/race/GameManager.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove {
namespace {

using testing::InventoryTest;

// A range random that answers the scripted values in turn and remembers what it was asked.
struct ScriptedRange {
    // Must hold at least one value, because the index is taken modulo its size. A single answer is
    // repeated for each call.
    std::vector<int> answers;
    // The ranges requested, with the upper bound exclusive as in (1, 11) for 1 to 10. This is how
    // a test learns the weight sum a draw arrived at.
    std::vector<std::pair<int, int>> asked;
    size_t next = 0;

    // The returned function keeps a pointer to this struct, so the struct must outlive it and stay
    // in place. The answer is not fitted to the range; a test has to script one that lies inside.
    Utility::RangeRandom Fn() {
        return [this](int lo, int hi) {
            asked.emplace_back(lo, hi);
            return answers.at(next++ % answers.size());
        };
    }
};

class RewardDrawTest : public InventoryTest {
  protected:
    RewardDrawTest() {
        AddItem(1000, "currency", 1, "Gold");
        AddItem(1001, "currency", 1, "Diamond");
        AddItem(1002, "box", 1, "NormalBox");
        AddItem(500, "inGame", 1, "Magnet");
        AddItem(501, "inGame", 1, "Shield");
        AddItem(502, "inGame", 1, "Oil");
        AddItem(21, "rider");
        AddItem(22, "rider");
        AddItem(23, "rider");
        // Rider 24 is in the table but off sale, so a draw has to filter it out even when its
        // weight is high.
        AddItem(24, "rider", 0);  // off sale
    }

    void AddQuestBox(int itemID, int weight) {
        data->QuestRewardBoxBase.Entities.push_back({itemID, 1, weight});
    }
};

TEST_F(RewardDrawTest, TheLightRowsComeFirstInTableOrderAndTheHeavyOneTakesTheRest) {
    AddQuestBox(21, 1);
    AddQuestBox(22, 8);
    AddQuestBox(23, 1);
    struct Case {
        int r;
        int expected;
    };
    // The weights 1, 8 and 1 add up to 10. The light rows go first, so 1 gives 21 and 2 gives 23,
    // and the numbers from 3 to 10 fall to 22. Walking in plain table order would give 22 for the
    // number 2.
    const Case cases[] = {{1, 21}, {2, 23}, {3, 22}, {7, 22}, {10, 22}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        ScriptedRange range{{c.r}};
        const QuestRewardBoxEntity* drawn = Utility::WeightedRandomQuestBox(range.Fn());
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->itemID, c.expected);
        ASSERT_EQ(range.asked.size(), 1u);
        EXPECT_EQ(range.asked[0], std::make_pair(1, 11));  // r in 1..10
    }
}

TEST_F(RewardDrawTest, RowsWithoutWeightOrOffSaleAreNeverCandidates) {
    AddQuestBox(21, 1);
    AddQuestBox(24, 50);  // off sale: adds nothing to the sum
    AddQuestBox(22, 0);
    AddQuestBox(23, -3);
    ScriptedRange range{{1}};
    const QuestRewardBoxEntity* drawn = Utility::WeightedRandomQuestBox(range.Fn());
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->itemID, 21);
    // The sum is 1, so 1 is the one number that can come up. Counting the 50 of row 24 or the -3
    // of row 23 would change the upper bound.
    EXPECT_EQ(range.asked[0], std::make_pair(1, 2));
}

TEST_F(RewardDrawTest, EveryDrawGivesNoneWhenNoCandidateIsLeft) {
    // Candidates that all fall to the filters or the keep tests.
    data->HaveSkinList = {21, 22};
    data->TrySkin.Entities.push_back({.itemID = 21, .weight = 5});
    data->TrySkin.Entities.push_back({.itemID = 24, .weight = 5});
    AddQuestBox(24, 3);
    data->KeysRewardDataBase.Entities.push_back({.id = 9, .itemID = 22, .weight = 4});
    // Item 23 is not owned and has a weight, but its row has id 8 and the key chest draws from
    // rows with id 9.
    data->KeysRewardDataBase.Entities.push_back({.id = 8, .itemID = 23, .weight = 4});
    data->Gachapon.Entities.push_back({.itemID = 500, .weight = 0, .boxType = 1});
    // The draw below is for box 1, so this row is left out in spite of its weight, and the row
    // before it has a weight of 0.
    data->Gachapon.Entities.push_back({.itemID = 501, .weight = 5, .boxType = 2});
    // With the first-open flag set, the set item from the configuration would be returned without
    // a draw.
    data->isFirstOpenLimitPage = 0;
    data->isLowerPlayerForLimitReward = 0;
    data->LimitedReward.Entities.push_back({.itemId = 21, .itemWeight_high = 9});
    data->LimitedReward.Entities.push_back({.itemId = 502, .itemWeight_high = 9});  // a prop never held

    ScriptedRange range{{1}};
    // Draws that yield an item id answer nullopt when empty, and those that yield a table row
    // answer null. Callers have to test for the one that fits.
    EXPECT_EQ(Utility::WeightedRandomSkin(range.Fn()), std::nullopt);
    EXPECT_EQ(Utility::WeightedRandomQuestBox(range.Fn()), nullptr);
    EXPECT_EQ(Utility::WeightedRandomKeyBox(range.Fn()), nullptr);
    EXPECT_EQ(Utility::BoxWeightRandom(1, range.Fn()), nullptr);
    EXPECT_EQ(Utility::WeightedRandomLimitReward(range.Fn()), std::nullopt);
    EXPECT_TRUE(range.asked.empty());  // nothing to draw from, so no draw at all
}

TEST_F(RewardDrawTest, OwnedSkinsNeverComeOutOfTheSkinDraws) {
    data->HaveSkinList = {21, 22};
    for (int id : {21, 22, 23}) {
        data->TrySkin.Entities.push_back({.itemID = id, .weight = 10});
        data->KeysRewardDataBase.Entities.push_back({.id = 9, .itemID = id, .weight = 10});
        data->LimitedReward.Entities.push_back({.itemId = id, .itemWeight_low = 10, .itemWeight_high = 10});
    }
    data->isFirstOpenLimitPage = 0;
    // Only 23 is left and weighs 10, so these numbers cover its whole range. If an owned skin were
    // still counted, the low numbers would hand it out.
    for (int r = 1; r <= 10; ++r) {
        ScriptedRange range{{r}};
        EXPECT_EQ(Utility::WeightedRandomSkin(range.Fn()), 23);
        const KeysRewardEntity* key = Utility::WeightedRandomKeyBox(range.Fn());
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->itemID, 23);
        // The two value classes read different weight columns, so the filter for owned skins is
        // tried with both.
        for (int lower : {0, 1}) {
            data->isLowerPlayerForLimitReward = lower;
            EXPECT_EQ(Utility::WeightedRandomLimitReward(range.Fn()), 23) << "lower " << lower;
        }
    }
}

TEST_F(RewardDrawTest, TheKeyChestDrawsFromItsOwnPoolOnly) {
    data->KeysRewardDataBase.Entities.push_back({.id = 3, .itemID = 21, .weight = 100});
    data->KeysRewardDataBase.Entities.push_back({.id = 9, .itemID = 22, .weight = 1});
    ScriptedRange range{{1}};
    const KeysRewardEntity* drawn = Utility::WeightedRandomKeyBox(range.Fn());
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->itemID, 22);
    // The row with id 3 would have raised the sum to 101. The bound of 2 shows that it was dropped
    // before summing, not just passed over in the walk.
    EXPECT_EQ(range.asked[0], std::make_pair(1, 2));
}

TEST_F(RewardDrawTest, TheLimitedRewardWeighsByThePlayersValueClass) {
    data->isFirstOpenLimitPage = 0;
    // An entry of zero is enough to make a prop eligible for the limited reward; without the entry
    // it would be filtered out.
    data->HaveCarports.Set(500, 0);
    // Each item weighs something for one class and nothing for the other, so a single candidate
    // remains and the result shows which column was read.
    data->LimitedReward.Entities.push_back({.itemId = 500, .itemWeight_low = 1, .itemWeight_high = 0});
    data->LimitedReward.Entities.push_back({.itemId = 21, .itemWeight_low = 0, .itemWeight_high = 1});
    ScriptedRange range{{1}};
    data->isLowerPlayerForLimitReward = 1;
    EXPECT_EQ(Utility::WeightedRandomLimitReward(range.Fn()), 500);
    data->isLowerPlayerForLimitReward = 0;
    EXPECT_EQ(Utility::WeightedRandomLimitReward(range.Fn()), 21);
}

TEST_F(RewardDrawTest, TheFirstLimitedRewardIsTheSetItemOfTheValueClass) {
    data->LimitedReward.Entities.push_back({.itemId = 21, .itemWeight_low = 10, .itemWeight_high = 10});
    config->低价值用户首次限时奖励ID = 501;
    config->高价值用户首次限时奖励ID = 502;
    data->isFirstOpenLimitPage = 1;
    data->isLowerPlayerForLimitReward = 1;
    // Neither set item is in the reward table or held by the player. It is returned as configured,
    // without weights or the check for held props.
    EXPECT_EQ(Utility::WeightedRandomLimitReward(), 501);
    data->isLowerPlayerForLimitReward = 0;
    EXPECT_EQ(Utility::WeightedRandomLimitReward(), 502);
    EXPECT_EQ(data->isFirstOpenLimitPage, 1);  // the caller clears it
}

TEST_F(RewardDrawTest, ASupplyBoxPropNeverHeldGivesWayToAHeldPropOfTheBox) {
    data->Gachapon.Entities.push_back({.id = 1, .itemID = 1000, .weight = 1, .boxType = 1});
    data->Gachapon.Entities.push_back({.id = 2, .itemID = 500, .weight = 8, .boxType = 1});  // never held
    data->Gachapon.Entities.push_back({.id = 3, .itemID = 501, .weight = 1, .boxType = 1});
    data->Gachapon.Entities.push_back({.id = 4, .itemID = 502, .weight = 1, .boxType = 2});
    // A stale grant class left by an earlier lookup must not decide: the prop is derived now.
    items->GetItemById(500)->itemSort = itemSort::skin;

    struct Case {
        const char* what;
        OrderedIntMap held;
        int expectedId;
    };
    // The number 10 always lands on row 2, prop 500, which has no entry in these cases. Holding
    // 501, which box 1 offers, swaps the result to row 3. Holding 502 does not help, as just box 2
    // offers it, so row 2 stands; the same goes for holding nothing.
    const Case cases[] = {
        {"a held prop among the box's candidates", {{501, 2}}, 3},
        {"a held prop the box does not offer", {{502, 1}}, 2},
        {"no prop held at all", {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data->HaveCarports = c.held;
        ScriptedRange range{{10}};  // the heavy row, 500
        const GachaponEntity* drawn = Utility::BoxWeightRandom(1, range.Fn());
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->id, c.expectedId);
    }

    // A held prop is given as drawn.
    data->HaveCarports = {{500, 0}, {501, 1}};
    ScriptedRange heavy{{10}};
    EXPECT_EQ(Utility::BoxWeightRandom(1, heavy.Fn())->id, 2);
}

TEST_F(RewardDrawTest, ASeededRunOfDrawsFollowsTheWeights) {
    const int weights[] = {1, 2, 3, 4};
    for (int i = 0; i < 4; ++i) AddQuestBox(21 + i % 3, weights[i]);
    // The loop gave this row item 21 a second time. Another item on sale makes the four rows
    // distinct without losing a candidate.
    data->QuestRewardBoxBase.Entities[3].itemID = 1000;
    // A fixed seed makes the run repeatable, so the bound below either holds or fails the same way
    // each time.
    engine::Random::InitState(20240601);
    constexpr int kDraws = 100000;
    // Counts are kept by row address. That works because no row is added during the draws, which
    // could move the others.
    std::map<const QuestRewardBoxEntity*, int> counts;
    for (int i = 0; i < kDraws; ++i) ++counts[Utility::WeightedRandomQuestBox()];
    double chiSquare = 0.0;
    for (int i = 0; i < 4; ++i) {
        // The weights add up to 10, so the expected counts are 10000, 20000, 30000 and 40000.
        const double expected = kDraws * weights[i] / 10.0;
        const double observed = counts[&data->QuestRewardBoxBase.Entities[i]];
        chiSquare += (observed - expected) * (observed - expected) / expected;
    }
    // Three degrees of freedom: 30 lies far beyond any fair run.
    EXPECT_LT(chiSquare, 30.0);
    EXPECT_EQ(counts.count(nullptr), 0u);
}

TEST_F(RewardDrawTest, TheUniformPickOfAListCoversItAndGivesNoneWhenEmpty) {
    EXPECT_EQ(MyExtensions::GetRandom(std::vector<int>{}), std::nullopt);
    std::set<int> seen;
    // The list is not empty, so the result can be dereferenced. Missing one of three values in 100
    // fair picks is next to impossible.
    for (int i = 0; i < 100; ++i) seen.insert(*MyExtensions::GetRandom(std::vector<int>{4, 5, 6}));
    EXPECT_EQ(seen, (std::set<int>{4, 5, 6}));
}

// ---------------------------------------------------------------- the battle-pass award

class AcceptAwardTest : public RewardDrawTest {
  protected:
    UIManager* ui = nullptr;
    engine::Transform* icon = nullptr;

    AcceptAwardTest() {
        ui = tw->CreateGameObject("UIManager")->AddComponent<UIManager>();
        // Gains are multiplied by the coinEffect of the current bonus level: 1.2 at level 1, where
        // these tests begin, and 2 at level 2.
        data->LevelUp.Entities.push_back({.level = 1, .coinEffect = 1.2f});
        data->LevelUp.Entities.push_back({.level = 2, .coinEffect = 2.0f});
        data->CurrentCoinBonusLevel = 1;
        // Starting the wallets at zero lets the tests read the totals as the amounts credited.
        data->coins = 0;
        data->Diamond = 0;
        // AddItem returns the new row, so its quality can be set here; the award background is
        // picked by it.
        AddItem(31, "bike").itemQuality = itemQuality::rare;

        // The coin effect needs a place to start from, which is the Icon under the page's award
        // panel. The panel therefore has to be linked to the page before an award is accepted.
        auto* page = tw->CreateGameObject("BattlePassUI")->AddComponent<BattlePassUI>();
        engine::GameObject* panel = tw->CreateGameObject("BPReceiveAwardPanel", page->transform());
        page->BPReceiveAwardPanel_ = panel->AddComponent<BPReceiveAwardPanel>();
        page->BPReceiveAwardPanel_->Panel = panel->transform();
        icon = tw->CreateGameObject("Icon", panel->transform())->transform();
        ui->coinEffectPrefab = engine::Template("CoinEffect", [](engine::GameObject*) {});
        ui->diamondEffectPrefab = engine::Template("DiamondEffect", [](engine::GameObject*) {});
    }
};

TEST_F(AcceptAwardTest, GoldIsCreditedWithTheCoinBonusOnce) {
    EXPECT_EQ(Utility::AcceptAward(1000, 50), ToInt(itemSort::gold));
    // 50 * 1.2 is 60. Applying the bonus both in the award and in the wallet update would give 72.
    EXPECT_EQ(data->coins, 60);
    // The fly effect starts at the award panel's icon.
    ASSERT_EQ(ui->transform()->childCount(), 1);
    EXPECT_EQ(ui->transform()->GetChild(0)->gameObject()->name(), "CoinEffect(Clone)");
}

TEST_F(AcceptAwardTest, EachGrantClassGoesWhereItBelongs) {
    EXPECT_EQ(Utility::AcceptAward(1001, 7), ToInt(itemSort::diamond));
    // Diamonds take no coin bonus: at level 1 the 7 stays 7, where a bonus would have raised it.
    EXPECT_EQ(data->Diamond, 7);
    EXPECT_EQ(ui->transform()->GetChild(0)->gameObject()->name(), "DiamondEffect(Clone)");

    EXPECT_EQ(Utility::AcceptAward(500, 3), ToInt(itemSort::prop));
    EXPECT_EQ(*data->HaveCarports.Find(500), 3);

    EXPECT_EQ(Utility::AcceptAward(31, 1), ToInt(itemSort::skin));
    EXPECT_EQ(data->HaveSkinList, std::vector<int>{31});
    // An awarded skin is put on at once as well as added to the owned list.
    EXPECT_EQ(data->CurrentUseBikeId, 31);

    const int coins = data->coins;
    // Opening the box is left to the caller, so this call returns the class and credits nothing.
    EXPECT_EQ(Utility::AcceptAward(1002, 1), ToInt(itemSort::box));  // the caller opens the box
    EXPECT_EQ(data->coins, coins);

    tw.log().Clear();
    // An unknown id answers -1, which callers must tell apart from the class values.
    EXPECT_EQ(Utility::AcceptAward(4242, 1), -1);
    EXPECT_TRUE(tw.log().Contains("AcceptAward: no item row for id 4242"));
}

TEST_F(AcceptAwardTest, TheWalletDoublesUnderTheDoubleCoinItemAndKeepsItsBounds) {
    data->CurrentCoinBonusLevel = 2;
    ui->UpdateCoinsUI(10, true);
    EXPECT_EQ(data->coins, 20);
    auto* session = tw->CreateGameObject("GameManager")->AddComponent<GameManager>();
    // The item multiplies on top of the bonus level: 10 * 2 * 2 is 40, and with the 20 from before
    // the total becomes 60.
    session->useDoubleCoin = true;
    ui->UpdateCoinsUI(10, true);
    EXPECT_EQ(data->coins, 60);
    ui->UpdateCoinsUI(10, false);  // not a gain of the race: as it is
    EXPECT_EQ(data->coins, 70);
    ui->UpdateCoinsUI(-50, true);  // a loss takes no bonus, and the total stays at 0
    EXPECT_EQ(data->coins, 0);
    // Five below the limit plus 100 would overshoot, so the total is cut to kMaxCoins.
    data->coins = UIManager::kMaxCoins - 5;
    ui->UpdateCoinsUI(100, false);
    EXPECT_EQ(data->coins, UIManager::kMaxCoins);
    ui->UpdateDiamondUI(-3);
    EXPECT_EQ(data->Diamond, 0);
}

TEST_F(AcceptAwardTest, TheAwardPicturesFollowTheGrantClass) {
    // The coin and diamond pictures are found by position, at indexes 2 and 3, so the two sprites
    // in front are fillers that keep the places right.
    ui->CommonSprite = {engine::Sprite::Make("a", 1, 1), engine::Sprite::Make("b", 1, 1),
                        engine::Sprite::Make("icon_coin", 1, 1), engine::Sprite::Make("icon_diamond", 1, 1)};
    // The order matters here too: the rare skin takes the second background and a prop the fourth,
    // while currencies use the first.
    for (const char* bg : {"bg_basic", "bg_rare", "bg_epic", "bg_item"})
        ui->SkinAwardQualityBg.push_back(engine::Sprite::Make(bg, 1, 1));
    auto& resources = tw->Get<engine::ResourceRegistry>();
    resources.Add("SkinIcon/model31", engine::Sprite{"skin31", 1, 1});
    resources.Add("SkinIcon/model500", engine::Sprite{"prop500", 1, 1});

    // A null sprite becomes a readable text, so a missing picture shows as a mismatch instead of a
    // crash.
    auto names = [](const std::vector<engine::SpritePtr>& pair) {
        std::vector<std::string> out;
        for (const engine::SpritePtr& s : pair) out.push_back(s ? s->name : "<none>");
        return out;
    };
    EXPECT_EQ(names(Utility::GetAwardIcon(31)), (std::vector<std::string>{"skin31", "bg_rare"}));
    EXPECT_EQ(names(Utility::GetAwardIcon(1000)), (std::vector<std::string>{"icon_coin", "bg_basic"}));
    EXPECT_EQ(names(Utility::GetAwardIcon(1001)), (std::vector<std::string>{"icon_diamond", "bg_basic"}));
    EXPECT_EQ(names(Utility::GetAwardIcon(500)), (std::vector<std::string>{"prop500", "bg_item"}));
    // An unknown id gives an empty list and not a pair of nulls, so callers must check the size
    // before indexing.
    EXPECT_TRUE(Utility::GetAwardIcon(4242).empty());
}

// ---------------------------------------------------------------- showroom weapon

class ShowWeaponTest : public InventoryTest {
  protected:
    engine::GameObject* model = nullptr;
    engine::Transform* hand = nullptr;
    engine::Animator* animator = nullptr;

    ShowWeaponTest() {
        // Rider 41 names a weapon mesh and 42 does not, which decides between the two poses.
        AddItem(41, "rider").itemModel1 = "sword_mesh";
        AddItem(42, "rider");
        tw->Get<engine::ResourceRegistry>().Add(
            "All_Weapons/sword_mesh",
            engine::Template("sword_mesh", [](engine::GameObject* root) { root->SetActive(false); }));
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->name = "Showroom";
        controller->states = {{.name = "Idle", .loop = true},
                              {.name = "Shop_IdleTakeWeapons_001", .loop = true},
                              {.name = "Shop_waveHands_001", .loop = true}};
        model = tw->CreateGameObject("RiderModel");
        engine::GameObject* arm = tw->CreateGameObject("Arm", model->transform());
        engine::GameObject* bone = tw->CreateGameObject("Hand", arm->transform());
        // The hand is found by its tag. It sits two levels below the model, so looking at the
        // direct children alone would miss it.
        bone->SetTag("Weapon_Right");
        hand = bone->transform();
        // The animator is on the arm and not on the model's root, so ShowWeapon has to search the
        // children for it.
        animator = arm->AddComponent<engine::Animator>();
        animator->SetController(controller);
    }

    bool Playing(std::string_view state) {
        // A frame has to pass before the animator reports the state it was told to play, so each
        // call to this helper moves the world on.
        tw.Step();
        return animator->GetCurrentAnimatorStateInfo(0).IsName(state);
    }
};

TEST_F(ShowWeaponTest, AWeaponGoesIntoTheRightHandAndThePoseTakesIt) {
    Utility::ShowWeapon(model, 41);
    ASSERT_EQ(hand->childCount(), 1);
    engine::Transform* weapon = hand->GetChild(0);
    EXPECT_TRUE(weapon->gameObject()->activeSelf());
    // The weapon is placed relative to the hand with a fixed offset and twice its size. A change
    // to that placement has to be made here too.
    EXPECT_NEAR(weapon->localPosition().x, -0.0335f, 1e-6f);
    EXPECT_NEAR(weapon->localPosition().y, 0.0291f, 1e-6f);
    EXPECT_NEAR(weapon->localScale().x, 2.0f, 1e-6f);
    EXPECT_TRUE(Playing("Shop_IdleTakeWeapons_001"));
}

TEST_F(ShowWeaponTest, ARiderWithoutAWeaponWaves) {
    Utility::ShowWeapon(model, 42);
    // Nothing may be hung in the hand, since the waving pose is meant for empty hands.
    EXPECT_EQ(hand->childCount(), 0);
    EXPECT_TRUE(Playing("Shop_waveHands_001"));
}

TEST_F(ShowWeaponTest, AModelWithoutARightHandStillShowsTheWeapon) {
    // Removing the tag leaves the bone in place but makes it impossible to find, which forces the
    // fallback of hanging the weapon on the model's root.
    hand->gameObject()->SetTag("Untagged");
    Utility::ShowWeapon(model, 41);
    EXPECT_EQ(model->transform()->childCount(), 2);  // the arm and the weapon, unposed
    EXPECT_TRUE(model->transform()->GetChild(1)->gameObject()->activeSelf());
}

}  // namespace
}  // namespace zandrove
