// The supply-box opening page on the real main scene, reached through the shop's box buttons: the
// first box of each type, the guaranteed counter and its pool, gold at the coin bonus, a skin
// already owned and its conversion, the Back key around the box animation, and the two mended
// draws that have no row.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Debug.h"
#include "game/core/GameConfig.h"
#include "game/core/tables/RewardTables.h"
#include "game/rewards/OpenBox.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/garage_shop/ShopFixture.h"

namespace zandrove::testing {
namespace {

// The trailing slash lets callers append a child path directly, as in kPage +
// "Rewards/TitleLabel".
constexpr const char* kPage = "OpenBox(Clone)/";
constexpr const char* kLuxuryDiamonds = "BoxReward/GoldBox/DGoldBoxBtn";
constexpr const char* kNormalAd = "BoxReward/AmethystBox/OpenAmethystBoxBtn";
constexpr int kGold = 1000, kDiamond = 1001, kNitro = 806, kDusty = 12;

// The flag becomes the row's last field as 1 or 0. Rows with 1 form the pool the guarantee draws
// from; a row with weight 0 never takes part in a draw.
GachaponEntity Row(int id, int itemID, int count, int weight, int type, bool guaranteed) {
    return GachaponEntity{id, itemID, count, weight, type, guaranteed ? 1 : 0};
}

// Each case builds its own scene, so counters, marks and tables changed by one case start afresh
// in the next. A box runs in a fixed order: buy, Caught, Revealed, Take.
struct BoxScene : ShopScene {
    int opened = 0;
    // Reads false once the page is destroyed, so the tests use it as the sign that the page has
    // closed.
    engine::Ref<OpenBox> box;

    // Types 1 and 2 are marked as opened before, so a test gets the ordinary draw unless it
    // deletes the mark. The key is spelled "fistOpenBox" and must stay so, or the marks would go
    // unnoticed. The diamonds pay for the luxury boxes.
    BoxScene() {
        data().Diamond = 100000;
        platform::PlayerPrefs::SetInt("fistOpenBox1", 1);
        platform::PlayerPrefs::SetInt("fistOpenBox2", 1);
        OpenFromMenu();
    }
    // The type's rows of the box table become `rows`; the other types keep theirs.
    void Table(int type, std::vector<GachaponEntity> rows) {
        auto& all = data().Gachapon.Entities;
        // Old rows of the type go first, so the draw can meet only the rows the test names and its
        // odds are known.
        std::erase_if(all, [&](const GachaponEntity& row) { return row.boxType == type; });
        all.insert(all.end(), rows.begin(), rows.end());
    }
    // Anything but type 1 sets the threshold of type 2; there is none here for type 3.
    void Threshold(int type, int value) {
        (type == 1 ? GameConfig::instance.get()->紫铜宝箱保底次数
                   : GameConfig::instance.get()->黄金宝箱保底次数) = value;
    }
    // A luxury box for diamonds; the page is caught as the shop opens it.
    bool BuyLuxury() {
        if (!ClickInShop(kLuxuryDiamonds).delivered) return false;
        return Caught();
    }
    // Call it once per page, after the page exists and before it closes: the listener added here
    // is what feeds `opened`.
    bool Caught() {
        box = OpenBox::instance.get();
        if (!box) return false;
        box->OnGetBoxRewards.AddListener(this, &BoxScene::Opened);
        return true;
    }
    void Opened() { ++opened; }
    // False both for a part that is missing and for one that is inactive, itself or through a
    // parent.
    bool Shown(const std::string& part) {
        engine::Transform* t = Find(kPage + part);
        return t && t->gameObject()->activeInHierarchy();
    }
    std::string Count() { return TextAt(std::string(kPage) + "Rewards/ItemNumPanel/NumText"); }
    // Up to the box's close, when the take button shows.
    bool Revealed() {
        // Polls for up to five seconds rather than waiting a fixed time, so the length of the
        // animation may change within that limit.
        return tw.RunUntil([&] { return Shown("Rewards/GetBoxRewardsBtn"); }, 5.0f);
    }
    bool Take() {
        if (!Click(std::string(kPage) + "Rewards/GetBoxRewardsBtn").delivered) return false;
        tw.Advance(0.3f);
        return true;
    }
    // A whole luxury box: bought, revealed and taken; the item it gave.
    int Luxury() {
        if (!BuyLuxury() || !Revealed()) return -1;
        // The item is read before Take, because the page and its itemEntity are gone afterwards. A
        // failure at any step gives -1, which matches no item id the tests expect.
        const int item = box->itemEntity.itemID;
        return Take() ? item : -1;
    }
};

TEST(OpenBox, TheFirstBoxOfEachTypeGivesItsFixedItemOnceAndLeavesTheCounter) {
    struct Case {
        int type, item;
    };
    for (Case c : {Case{1, 25}, Case{2, 105}, Case{3, 36}}) {
        SCOPED_TRACE(c.type);
        BoxScene s;
        // Undoes the mark from the constructor, so this type counts as never opened.
        platform::PlayerPrefs::DeleteKey("fistOpenBox" + std::to_string(c.type));
        // Starting at 2 makes either mistake visible: a reset would leave 0 and a counted miss 3.
        s.data().AmethystBoxGuaranteedNumber = s.data().GoldBoxGuaranteedNumber = 2;
        if (c.type == 1) {
            s.data().ADSwitch = true;
            s.data().AmethystBoxCount = 2;
            ASSERT_TRUE(s.ClickInShop(kNormalAd).delivered);
            s.tw.Step(2);
            ASSERT_TRUE(s.Caught());
        } else if (c.type == 2) {
            ASSERT_TRUE(s.BuyLuxury());
        } else {
            // Type 3 is opened straight from the hub rather than by a shop button.
            s.hub().OpenBoxUI(3);
            ASSERT_TRUE(s.Caught());
        }
        // The draw is already settled when the page is caught, so item, skin list and mark are
        // checked before the reveal.
        EXPECT_EQ(s.box->itemEntity.itemID, c.item);
        EXPECT_TRUE(s.data().HaveSkinList.end() !=
                    std::find(s.data().HaveSkinList.begin(), s.data().HaveSkinList.end(), c.item));
        EXPECT_EQ(platform::PlayerPrefs::GetInt("fistOpenBox" + std::to_string(c.type)), 1);
        EXPECT_EQ(s.data().AmethystBoxGuaranteedNumber, 2);
        EXPECT_EQ(s.data().GoldBoxGuaranteedNumber, 2);
        ASSERT_TRUE(s.Revealed());
        EXPECT_EQ(s.TextAt(std::string(kPage) + "Rewards/TitleLabel"), "Congratulations!");
        ASSERT_TRUE(s.Take());
        EXPECT_EQ(s.opened, 1);
        EXPECT_EQ(s.masks(), 0);
        EXPECT_EQ(s.missing(), 0);
        // Granted and stored before the page even animated: a kill keeps it.
        s.Relaunch(/*kill=*/true);
        EXPECT_NE(std::find(s.data().HaveSkinList.begin(), s.data().HaveSkinList.end(), c.item),
                  s.data().HaveSkinList.end());
    }
}

TEST(OpenBox, MissesCountUpToTheThresholdAndTheThirdBecomesAPoolRow) {
    BoxScene s;
    // With a threshold of 3 the counter goes 0, 1, 2; the third box would bring it to 3, so it
    // draws from the pool and the counter returns to 0.
    s.Threshold(2, 3);
    // The miss is all but certain; the pool row is only ever reached by the guarantee.
    s.Table(2, {Row(901, kGold, 100, 1000000, 2, false), Row(902, kDusty, 1, 1, 2, true)});
    std::vector<int> counters, items;
    for (int i = 0; i < 3; ++i) {
        items.push_back(s.Luxury());
        counters.push_back(s.data().GoldBoxGuaranteedNumber);
    }
    EXPECT_EQ(items, (std::vector<int>{kGold, kGold, kDusty}));
    EXPECT_EQ(counters, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(ShopScene::Stored("GoldBoxGuaranteedNumber"), 0);
}

TEST(OpenBox, TheCounterFollowsThePoolAsItsRowsAllow) {
    struct Case {
        const char* name;
        std::vector<GachaponEntity> rows;
        int threshold, before, item, after;
        bool written;
    };
    // In the last case the counter of 2 is past the threshold of 1, so a pool draw is due. Its
    // only row is the locked prop, so the ordinary draw gives gold and the counter stays at 2, to
    // be tried again with the next box.
    const std::vector<Case> cases = {
        {"an in-pool draw resets below the threshold",
         {Row(901, kDusty, 1, 10, 2, true)},
         3,
         2,
         kDusty,
         0,
         true},
        {"threshold 0 makes every draw a pool draw",
         {Row(901, kGold, 100, 1000000, 2, false), Row(902, kDusty, 1, 1, 2, true)},
         0,
         0,
         kDusty,
         0,
         true},
        {"a pool of locked props is empty: the counter stands",
         {Row(901, kGold, 100, 10, 2, false), Row(902, kNitro, 1, 10, 2, true)},
         1,
         2,
         kGold,
         2,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxScene s;
        // A prop without an entry in HaveCarports is locked and cannot be drawn.
        s.data().HaveCarports.Remove(kNitro);
        s.Threshold(2, c.threshold);
        s.Table(2, c.rows);
        s.data().GoldBoxGuaranteedNumber = c.before;
        // With the key gone, HasKey later tells whether the draw stored the counter. The value
        // alone would not show it where 2 stays 2.
        platform::PlayerPrefs::DeleteKey("GoldBoxGuaranteedNumber");
        EXPECT_EQ(s.Luxury(), c.item);
        EXPECT_EQ(s.data().GoldBoxGuaranteedNumber, c.after);
        EXPECT_EQ(platform::PlayerPrefs::HasKey("GoldBoxGuaranteedNumber"), c.written);
    }
}

TEST(OpenBox, GoldIsShownAndCreditedAtTheCoinBonusTruncated) {
    BoxScene s;
    s.data().CurrentCoinBonusLevel = 6;  // 1.25
    s.Table(2, {Row(901, kGold, 15, 10, 2, false)});
    const int coins = s.data().coins;
    ASSERT_TRUE(s.BuyLuxury());
    // 15 at 1.25 is 18.75, cut to 18. It is credited with the purchase, and the same check after
    // Take proves the button does not pay it again.
    EXPECT_EQ(s.data().coins - coins, 18);
    ASSERT_TRUE(s.Revealed());
    EXPECT_EQ(s.Count(), "x18");
    EXPECT_TRUE(s.Shown("Rewards/Sprites/Icon"));
    EXPECT_FALSE(s.Shown("Rewards/Sprites/SkinModel"));
    ASSERT_TRUE(s.Take());
    EXPECT_EQ(s.data().coins - coins, 18);
}

TEST(OpenBox, TheBackKeyWaitsForTheBoxToCloseThenClosesOnce) {
    BoxScene s;
    s.Table(2, {Row(901, kDiamond, 30, 10, 2, false)});
    ASSERT_TRUE(s.BuyLuxury());
    // Still inside the box animation, so this Back press must be ignored.
    s.tw.Advance(0.8f);
    s.events().KeyEscapeClicked.Invoke();
    s.tw.Step(2);
    EXPECT_TRUE(s.box);
    ASSERT_TRUE(s.Revealed());
    s.events().KeyEscapeClicked.Invoke();
    s.events().KeyEscapeClicked.Invoke();
    s.tw.Advance(0.3f);
    EXPECT_FALSE(s.box);
    EXPECT_EQ(s.opened, 1);
    // The shop underneath is still there: the second press was the page's, not the shop's.
    EXPECT_TRUE(s.page);
}

TEST(OpenBox, AnOwnedSkinIsWornAgainAndConvertedOnceOnTheButtonOnly) {
    struct Case {
        const char* name;
        int gold, diamonds;
        int coinsPaid, diamondsPaid;
        const char* shown;
    };
    // When a skin has both conversion amounts, the diamonds win and the gold is not paid: 300 and
    // 7 give 7 diamonds and no coins.
    for (Case c : {Case{"gold", 300, 0, 300, 0, "x300"}, Case{"both: only the diamonds", 300, 7, 0, 7, "x7"},
                   Case{"neither", 0, 0, 0, 0, ""}}) {
        SCOPED_TRACE(c.name);
        BoxScene s;
        ItemEntity* dusty = s.data().GetItemById(kDusty);
        dusty->convertGold = c.gold;
        dusty->convertDiamond = c.diamonds;
        s.data().HaveSkinList.push_back(kDusty);
        // Another rider is worn first, so the change to the owned skin can be seen.
        s.data().CurrentUseRiderId = 11;
        s.Table(2, {Row(901, kDusty, 1, 10, 2, false)});
        const int coins = s.data().coins, diamonds = s.data().Diamond;
        ASSERT_TRUE(s.BuyLuxury());
        EXPECT_EQ(s.data().CurrentUseRiderId, kDusty);
        ASSERT_TRUE(s.Revealed());
        // The price of the box, measured before the conversion pays out. Diamonds minus spent is
        // then the balance at the reveal, so the last check sees the conversion alone: from 100000
        // less the price, the second case must end 7 higher.
        const int spent = diamonds - s.data().Diamond;
        if (c.gold == 0 && c.diamonds == 0) {
            EXPECT_EQ(s.TextAt(std::string(kPage) + "Rewards/TitleLabel"), "You already own this skin");
        } else {
            EXPECT_EQ(s.Count(), c.shown);
            EXPECT_EQ(s.TextAt(std::string(kPage) + "Rewards/TitleLabel"), "Duplicate converted");
            // No Back during a conversion: it would skip the credit.
            s.events().KeyEscapeClicked.Invoke();
            s.tw.Step(2);
            EXPECT_TRUE(s.box);
        }
        // Nothing is converted until the button is tapped.
        EXPECT_EQ(s.data().coins, coins);
        ASSERT_TRUE(s.Click(std::string(kPage) + "Rewards/GetBoxRewardsBtn").delivered);
        // A second tap at once, its result ignored since the page may no longer take it; the
        // payout and the close event must still come once.
        s.Click(std::string(kPage) + "Rewards/GetBoxRewardsBtn");
        s.tw.Advance(0.3f);
        EXPECT_EQ(s.data().coins - coins, c.coinsPaid);
        EXPECT_EQ(s.data().Diamond - (diamonds - spent), c.diamondsPaid);
        EXPECT_EQ(s.opened, 1);
        s.Relaunch(/*kill=*/true);
        EXPECT_EQ(s.data().coins - coins, c.coinsPaid);
    }
}

TEST(OpenBox, ADrawWithoutARowFallsBackOrGrantsNothingAndTheCloseIsStillRaised) {
    {
        SCOPED_TRACE("a first-open item without a row: the normal draw, the first-open mark unwritten");
        BoxScene s;
        platform::PlayerPrefs::DeleteKey("fistOpenBox2");
        // No item has this id, so the fixed gift cannot be given. The mark stays unwritten, which
        // leaves the first-open gift still due.
        GameConfig::instance.get()->首次广告抽取黄金宝箱奖励 = 4242;
        s.Table(2, {Row(901, kDiamond, 30, 10, 2, false)});
        engine::LogCapture log;
        EXPECT_EQ(s.Luxury(), kDiamond);
        EXPECT_FALSE(platform::PlayerPrefs::HasKey("fistOpenBox2"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "4242"));
    }
    {
        SCOPED_TRACE("a type without an active row: nothing granted, the button at once, Back closes");
        BoxScene s;
        // Weight 0 makes the type's only row inactive, so there is nothing to draw.
        s.Table(2, {Row(901, kGold, 100, 0, 2, false)});
        const int coins = s.data().coins;
        s.tw.ExpectError("box type 2 has nothing to draw");
        engine::LogCapture log;
        ASSERT_TRUE(s.BuyLuxury());
        s.tw.Step(2);
        // Exactly one error line, so the failed draw is reported once and nothing later on the
        // page adds another.
        EXPECT_EQ(log.Errors().size(), 1u);
        EXPECT_TRUE(s.Shown("Rewards/GetBoxRewardsBtn"));
        EXPECT_EQ(s.data().coins, coins);
        s.events().KeyEscapeClicked.Invoke();
        s.tw.Advance(0.3f);
        EXPECT_FALSE(s.box);
        // The close event comes even without a reward, so its listeners are not left waiting.
        EXPECT_EQ(s.opened, 1);
        EXPECT_EQ(s.masks(), 0);
    }
}

}  // namespace
}  // namespace zandrove::testing
