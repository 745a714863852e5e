// What the shop sells, on the real main scene: the limited-time skin sale, props, gold packs, suit
// packs bought through the store, and the results of ads that end after the shop is gone.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/GameConfig.h"
#include "game/core/ItemManager.h"
#include "engine/physics/LayerMask.h"
#include "game/garage_shop/levels_currency/CoinItemListInit.h"
#include "tests/game/garage_shop/ShopFixture.h"

namespace zandrove {
namespace {

using testing::ShopScene;

// Sets up a sale, balances, props or bought packs directly in the scene's data or stored
// preferences, then drives the shop by taps and simulated time, and checks both what the page
// shows and what the data holds. A relaunch with kill starts the game again from storage, which
// proves that a purchase was saved and not just held in memory. The ad tests wait for the ad to be
// ready, tap, close the shop while the ad is pending, and expect the grant without the page.
constexpr int kDiamondSkin = 111;  // sold for 420 diamonds by its trial row
constexpr int kAdSkin = 32;        // sold for a rewarded ad
constexpr int kMagnet = 801;

bool Owns(ShopScene& s, int id) {
    const auto& skins = s.data().HaveSkinList;
    return std::find(skins.begin(), skins.end(), id) != skins.end();
}

void StartSale(ShopScene& s, int skin) {
    // A sale is made of these three fields together. The tests call this before the shop opens, so
    // the page finds the sale already running.
    s.data().IsCanCurrentTrySkinId = 1;
    s.data().CurrentTrySkinId = skin;
    s.data().BuySkinEDate = static_cast<int>(s.Now() + 600);
}

std::string PropRow(int id) { return "ShopProp/PropContent/" + std::to_string(id) + "/"; }

TEST(ShopSale, TheSaleSellsTheTrialSkinOnceForDiamondsAndClosesItsWindow) {
    ShopScene s;
    StartSale(s, kDiamondSkin);
    s.data().Diamond = 500;
    ShopUI* shop = s.OpenFromMenu();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(s.ShownInShop("LimitedTimeReward"));
    EXPECT_EQ(s.ShopText("LimitedTimeReward/DBuySkinBtn/PriceText"), "420");
    EXPECT_FALSE(s.ShownInShop("LimitedTimeReward/AdBuySkinBtn"));
    // Minutes and seconds only.
    EXPECT_EQ(s.ShopText("LimitedTimeReward/limitedCountdownText"), "Refreshes in 09:59");
    ASSERT_TRUE(shop->model);
    EXPECT_EQ(shop->model->layer(), engine::LayerMask::NameToLayer("rawImage"));
    s.tw.Advance(0.5f);
    ASSERT_TRUE(s.ClickInShop("LimitedTimeReward/DBuySkinBtn"));
    // 500 - 420 leaves 80.
    EXPECT_EQ(s.data().Diamond, 80);
    EXPECT_TRUE(Owns(s, kDiamondSkin));
    // The closed window is checked in the live data and in storage, because a zero held only in
    // memory would bring the sale back after a restart.
    EXPECT_EQ(s.data().BuySkinEDate, 0);
    EXPECT_EQ(ShopScene::Stored("BuySkinEDate"), 0);
    EXPECT_EQ(s.data().CurrentTrySkinId, 0);
    EXPECT_FALSE(s.ShownInShop("LimitedTimeReward"));
    EXPECT_TRUE(s.Find("ShopUI(Clone)/GetSkinRewards")->gameObject()->activeSelf());
    EXPECT_EQ(s.TextAt("ShopUI(Clone)/GetSkinRewards/Rewards/NameText"), "Thunder");
    s.tw.Advance(0.4f);
    ASSERT_TRUE(s.Click("ShopUI(Clone)/GetSkinRewards/Rewards/OKBtn"));
    s.tw.Step(2);
    // The handle reads false once the preview model is destroyed, so confirming the reward must
    // not leave the model behind.
    EXPECT_FALSE(shop->model);
    s.Relaunch(/*kill=*/true);
    EXPECT_TRUE(Owns(s, kDiamondSkin));
    EXPECT_EQ(s.data().Diamond, 80);
}

TEST(ShopSale, DiamondsSpentInAnotherSectionTurnTheSaleDownAtTheTap) {
    ShopScene s;
    StartSale(s, kDiamondSkin);
    // Exactly the price: a balance equal to the cost still counts as enough, so the button starts
    // out enabled.
    s.data().Diamond = 420;
    ShopUI* shop = s.OpenFromMenu();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(s.Interactable("LimitedTimeReward/DBuySkinBtn"));
    // The gold box takes 60, and 420 - 60 = 360 is no longer enough for the skin.
    ASSERT_TRUE(s.ClickInShop("BoxReward/GoldBox/DGoldBoxBtn"));
    EXPECT_EQ(s.data().Diamond, 360);
    // The button follows the balance, and a tap that gets through anyway buys nothing.
    EXPECT_FALSE(s.Interactable("LimitedTimeReward/DBuySkinBtn"));
    // Calls the handler directly, past the disabled button, so the handler has to check the
    // balance itself.
    shop->OnBuySkinBtn(0);
    EXPECT_EQ(s.data().Diamond, 360);
    EXPECT_FALSE(Owns(s, kDiamondSkin));
    // A refused purchase leaves the sale open; only the button is off until there are diamonds
    // again.
    EXPECT_GT(s.data().BuySkinEDate, 0);
}

TEST(ShopSale, ASkinOwnedMeanwhileClosesTheSaleOnTheNextTick) {
    ShopScene s;
    StartSale(s, kAdSkin);
    ShopUI* shop = s.OpenFromMenu();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(s.ShownInShop("LimitedTimeReward/AdBuySkinBtn"));
    // The skin arrives without going through the sale, so the shop has to notice it by looking at
    // ownership again on a later tick.
    ItemManager::instance.get()->addSkin(kAdSkin);
    s.tw.Advance(1.1f);
    EXPECT_FALSE(s.ShownInShop("LimitedTimeReward"));
    // The repeating countdown has to stop along with the sale, or it would go on ticking for a
    // window that is no longer shown.
    EXPECT_FALSE(shop->IsInvoking("BuySkinCountdown"));
    EXPECT_FALSE(shop->model);
}

TEST(ShopSale, TheSalesAdSkinIsGrantedOnceEvenWhenTheShopClosedDuringTheAd) {
    ShopScene s;
    StartSale(s, kAdSkin);
    ASSERT_NE(s.OpenFromMenu(), nullptr);
    // Waits up to 30 simulated seconds for a ready ad, so that the tap below has one to start.
    ASSERT_TRUE(s.tw.RunUntil([] { return MorvaneSDK::Instance.get()->isReadyValue; }, 30.0f));
    ASSERT_TRUE(s.ClickInShop("LimitedTimeReward/AdBuySkinBtn"));
    s.tw.Step(2);
    // Escape closes the shop while the ad is pending, so the grant cannot depend on the page being
    // there.
    s.events().KeyEscapeClicked.Invoke();
    ASSERT_TRUE(s.tw.RunUntil([&] { return Owns(s, kAdSkin); }, 60.0f));
    // One more second after the first grant gives a repeated grant time to appear; the count below
    // would then be 2.
    s.tw.Advance(1.0f);
    EXPECT_FALSE(s.page);
    EXPECT_EQ(s.data().BuySkinEDate, 0);
    EXPECT_EQ(std::count(s.data().HaveSkinList.begin(), s.data().HaveSkinList.end(), kAdSkin), 1);
    s.Relaunch(/*kill=*/true);
    EXPECT_TRUE(Owns(s, kAdSkin));
}

TEST(ShopProps, APropSellsForDiamondsWhileAffordableAndSwitchesToTheAdRouteAtOnce) {
    ShopScene s;
    // An entry with count 0 means unlocked but none in stock. A missing entry means locked, as the
    // locked prop's test shows.
    s.data().HaveCarports.Set(kMagnet, 0);
    // A fractional price separates the label from the charge: the row shows 9.9, while the balance
    // drops by a whole 9, from 15 to 6.
    s.data().GetItemById(kMagnet)->itemBuyPrice = 9.9f;
    s.data().Diamond = 15;
    ASSERT_NE(s.OpenFromMenu(), nullptr);
    EXPECT_TRUE(s.ShownInShop(PropRow(kMagnet) + "unlock/DBuyItemBtn"));
    EXPECT_EQ(s.ShopText(PropRow(kMagnet) + "unlock/DBuyItemBtn/PriceText"), "9.9");
    ASSERT_TRUE(s.ClickInShop(PropRow(kMagnet) + "unlock/DBuyItemBtn"));
    EXPECT_EQ(s.data().Diamond, 6);  // 9.9 takes 9
    EXPECT_EQ(*s.data().HaveCarports.Find(kMagnet), 1);
    // The 6 diamonds left are below 9.9, so the row changes to its ad button without the shop
    // being reopened.
    EXPECT_TRUE(s.ShownInShop(PropRow(kMagnet) + "unlock/AdBuyItemBtn"));
    EXPECT_FALSE(s.ShownInShop(PropRow(kMagnet) + "unlock/DBuyItemBtn"));
    ASSERT_TRUE(s.Find("ReceiveAwardPanel(Clone)"));
    EXPECT_EQ(s.TextAt("ReceiveAwardPanel(Clone)/Panel/NumText"), "x1");
    // Back closes the award panel, not the shop.
    s.tw.Advance(0.4f);
    s.events().KeyEscapeClicked.Invoke();
    s.tw.Advance(0.5f);
    EXPECT_TRUE(s.page);
    EXPECT_EQ(s.Find("ReceiveAwardPanel(Clone)"), nullptr);
    s.Relaunch(/*kill=*/true);
    EXPECT_EQ(*s.data().HaveCarports.Find(kMagnet), 1);
}

TEST(ShopProps, ALockedPropShowsTheStageThatUnlocksIt) {
    ShopScene s;
    s.data().HaveCarports.Remove(kMagnet);
    ASSERT_NE(s.OpenFromMenu(), nullptr);
    EXPECT_TRUE(s.ShownInShop(PropRow(kMagnet) + "Lock"));
    EXPECT_FALSE(s.ShownInShop(PropRow(kMagnet) + "unlock"));
    // The expected stage comes from the level table itself: the first level that unlocks this
    // prop. A change to the table therefore doesn't break the test.
    int stage = 0;
    for (const LevelEntity& level : s.data().LevelDataBase.Entities)
        if (level.unlockItemID == kMagnet) {
            stage = level.id;
            break;
        }
    // Stops here if no level unlocks the prop, instead of comparing the label with "Stage 0".
    ASSERT_GT(stage, 0);
    EXPECT_EQ(s.ShopText(PropRow(kMagnet) + "Lock/UnlockLevelsText"), "Stage " + std::to_string(stage));
}

TEST(ShopProps, APropsAdEndingAfterTheShopClosedStillGrantsOneProp) {
    ShopScene s;
    s.data().HaveCarports.Set(kMagnet, 0);
    // With no diamonds the prop cannot be bought outright, so the row offers the ad.
    s.data().Diamond = 0;
    ASSERT_NE(s.OpenFromMenu(), nullptr);
    ASSERT_TRUE(s.tw.RunUntil([] { return MorvaneSDK::Instance.get()->isReadyValue; }, 30.0f));
    ASSERT_TRUE(s.ClickInShop(PropRow(kMagnet) + "unlock/AdBuyItemBtn"));
    s.tw.Step(2);
    s.events().KeyEscapeClicked.Invoke();
    ASSERT_TRUE(s.tw.RunUntil([&] { return *s.data().HaveCarports.Find(kMagnet) == 1; }, 60.0f));
    s.tw.Advance(1.0f);
    // Checked again after the extra second: a second grant would make it 2.
    EXPECT_EQ(*s.data().HaveCarports.Find(kMagnet), 1);
    EXPECT_EQ(s.Find("ReceiveAwardPanel(Clone)"), nullptr);
}

TEST(ShopGold, AThousandCoinPackNearTheCapAddsOnlyWhatFitsAndTheOkLeavesTheCap) {
    ShopScene s;
    // 500 below the cap, so only half of the thousand coins fits.
    s.data().coins = 999999500;
    s.data().Diamond = 100;
    s.data().CurrentCoinBonusLevel = 1;
    ASSERT_NE(s.OpenFromMenu(), nullptr);
    EXPECT_EQ(s.ShopText("GoldShop/List/GoldItem0/BuyBtn/Combination/Text"), "10");
    ASSERT_TRUE(s.ClickInShop("GoldShop/List/GoldItem0/BuyBtn"));
    EXPECT_EQ(s.data().coins, UIManager::kMaxCoins);
    // The recorded amount is the 500 that fitted, not the size of the pack.
    EXPECT_EQ(IAPManager::GetGoldAdded.get(), 500);
    EXPECT_EQ(s.data().Diamond, 90);
    s.tw.Step(2);
    s.TapOK();
    s.tw.Advance(2.0f);
    // Confirming the result page must neither push the coins past the cap nor leave them below it.
    EXPECT_EQ(s.data().coins, UIManager::kMaxCoins);
    s.Relaunch(/*kill=*/true);
    EXPECT_EQ(s.data().coins, UIManager::kMaxCoins);
}

TEST(ShopGold, APackNetsItsCoinsOnceWhetherOrNotTheResultPageIsConfirmed) {
    ShopScene s;
    s.data().coins = 100;
    s.data().Diamond = 100;
    s.data().CurrentCoinBonusLevel = 1;
    ASSERT_NE(s.OpenFromMenu(), nullptr);
    // Reads the first pack's size through the game's own row and coin functions, so the expected
    // total follows the table.
    const int pack = CoinItemListInit::Coins(CoinItemListInit::Rows(s.data().InAppPurchaseGold.Entities)[0]);
    ASSERT_TRUE(s.ClickInShop("GoldShop/List/GoldItem0/BuyBtn"));
    s.tw.Step(2);
    s.TapOK();
    s.tw.Advance(2.0f);
    EXPECT_EQ(s.data().coins, 100 + pack);
    // Unaffordable packs take no input.
    s.data().Diamond = 5;
    // Announces the new balance so that the page updates its buttons; 5 is below the 10 diamonds
    // this pack costs.
    s.events().DiamondChanged.Invoke();
    EXPECT_FALSE(s.Interactable("GoldShop/List/GoldItem0/BuyBtn"));
}

TEST(ShopSuits, APackPaidForStaysBoughtAfterARepeatAnnouncementWritesItsTicksUnderTheSameKey) {
    ShopScene s;
    s.iap().ClickBuySuitBtn(testing::kSuitNinja);
    s.AwaitStore();
    s.TapOK();
    // The announcement with id 1, dismissed for today, writes its date under the bare key "1".
    platform::PlayerPrefs::SetString("1", "639000000000000000");
    ASSERT_NE(s.OpenFromMenu(), nullptr);
    EXPECT_TRUE(s.ShownInShop("SuitShopUI"));
    // The ticks written under "1" must not undo the purchase, so that key's value alone cannot
    // decide whether the pack is bought.
    EXPECT_TRUE(s.ShownInShop("SuitShopUI/Pack1/AlreadyBuyBtn"));
    EXPECT_FALSE(s.ShownInShop("SuitShopUI/Pack1/BuyGoogleBtn"));
    EXPECT_TRUE(s.ShownInShop("SuitShopUI/Pack2/BuyGoogleBtn"));
    EXPECT_EQ(s.ShopText("SuitShopUI/Pack2/OtherUI/Right/Text"), "300");
}

TEST(ShopSuits, BuyingTheSecondPackFromTheShopHidesTheSectionAndGivesItsHeightBack) {
    ShopScene s;
    // Pack 1 is marked as bought after the scene is built but before the shop opens, which leaves
    // pack 2 as the last one for sale.
    platform::PlayerPrefs::SetInt("SuitPackBought1", 1);
    ShopUI* shop = s.OpenFromMenu();
    ASSERT_NE(shop, nullptr);
    // Both heights are measured while the section is still visible, since the purchase changes the
    // layout.
    const float before = shop->Content->sizeDelta().y;
    const float section = engine::RectTransform::Of(s.InShop("SuitShopUI"))->rect().height;
    ASSERT_TRUE(s.ClickInShop("SuitShopUI/Pack2/BuyGoogleBtn"));
    s.AwaitStore();
    s.TapOK();
    EXPECT_FALSE(s.ShownInShop("SuitShopUI"));
    EXPECT_FLOAT_EQ(shop->Content->sizeDelta().y, before - section);
}

}  // namespace
}  // namespace zandrove
