// Purchases end to end on the real main scene through the simulated store: the taps, the store's
// dialog, the result pages and what is granted, once, across relaunches and kills.

#include <gtest/gtest.h>

#include "game/core/EventManager.h"
#include "game/screens/hub/PopBoxManager.h"
#include "tests/game/services/StoreFixture.h"

namespace zandrove {
namespace {

using platform::sdk::PurchaseFailureReason;
using platform::sdk::PurchaseScript;
using platform::sdk::StorePurchase;
using testing::StoreScene;

// Row 0 is the smallest pack, 60 diamonds for $0.99, as the list test below checks.
constexpr const char* kShopRow0 = "PopBox(Clone)/box/DiamondShopUI(Clone)/Panel/List/DiamondItem0";

// The smallest pack bought through the diamond shop, up to its result page.
void BuySmallestPack(StoreScene& s) {
    // A failed ASSERT here ends only this helper, not the test that called it; the calling test
    // carries on with its next statement.
    ASSERT_TRUE(s.Click("DiamondUI/AddBtn"));
    s.tw.Advance(0.4f);
    ASSERT_TRUE(s.Click(std::string(kShopRow0) + "/BuyGoogleBtn"));
    s.AwaitStore();
    // Returns with the result page still open, so the pack is paid for but not yet credited.
    // Callers choose whether to tap OK or kill the game at this point.
    ASSERT_NE(s.Find("SubscribeCallBackUI(Clone)"), nullptr);
}

TEST(DiamondShop, ListsTheStorePacksFewestFirstWithTheirPrices) {
    StoreScene s;
    ASSERT_TRUE(s.Click("DiamondUI/AddBtn"));
    s.tw.Advance(0.4f);
    // Prices and counts are matched by row index: row 2, for example, must show 700 diamonds at
    // $9.99.
    const char* prices[] = {"$0.99", "$4.99", "$9.99", "$19.99", "$49.99"};
    const char* counts[] = {"60", "330", "700", "1500", "4000"};
    for (int i = 0; i < 5; ++i) {
        const std::string row =
            "PopBox(Clone)/box/DiamondShopUI(Clone)/Panel/List/DiamondItem" + std::to_string(i);
        EXPECT_EQ(s.TextAt(row + "/TopUI/Line2"), counts[i]);
        EXPECT_EQ(s.TextAt(row + "/BuyGoogleBtn/Text"), prices[i]);
        // Each row holds a button for both stores, and only the Google one may be visible.
        EXPECT_FALSE(s.Find(row + "/BuyAppleBtn")->gameObject()->activeSelf());
    }
    EXPECT_EQ(s.missing(), 0);
}

TEST(DiamondPurchase, ThePackIsCreditedOnceOnOKSavedAndConsumed) {
    StoreScene s;
    BuySmallestPack(s);
    EXPECT_EQ(s.TextAt("SubscribeCallBackUI(Clone)/Panel/CountText"), "x60");
    // The paid amount waits under this key until it is credited. Because it is saved before the
    // store's purchase is consumed, a kill in between does not lose it.
    EXPECT_EQ(StoreScene::Stored("NoGetDiamond"), 60);
    EXPECT_TRUE(s.store().account().purchases.empty()) << "consumed once recorded";
    EXPECT_TRUE(s.Click("SubscribeCallBackUI(Clone)/Panel/OKBtn"));
    s.tw.Step(2);
    EXPECT_EQ(s.data().Diamond, 60);
    EXPECT_EQ(s.Find("SubscribeCallBackUI(Clone)"), nullptr);
    s.tw.Advance(1.0f);
    EXPECT_EQ(s.masks(), 0);
    EXPECT_EQ(s.missing(), 0);

    // If the waiting 60 had not been cleared when it was credited, this launch would add it again
    // and show 120.
    s.Relaunch(/*kill=*/true);
    EXPECT_EQ(s.data().Diamond, 60);
    EXPECT_EQ(StoreScene::Stored("NoGetDiamond"), 0);
}

TEST(DiamondPurchase, AKillBeforeTheOKGrantsThePackOnceAtTheNextLaunch) {
    StoreScene s;
    BuySmallestPack(s);
    // The launch finds the 60 still waiting and credits it without an OK. The second relaunch
    // shows that the waiting amount was cleared in the same go.
    s.Relaunch(/*kill=*/true);
    EXPECT_EQ(s.data().Diamond, 60);
    EXPECT_EQ(StoreScene::Stored("NoGetDiamond"), 0);
    s.Relaunch(/*kill=*/true);
    EXPECT_EQ(s.data().Diamond, 60);
}

TEST(DiamondPurchase, TwoPacksDeliveredBeforeTheOKAreBothCredited) {
    StoreScene s;
    BuySmallestPack(s);
    // Bought while the first result page is still open. The waiting amount adds up, 60 + 330 =
    // 390, and is not overwritten by the second pack.
    s.iap().BuyProductID(testing::kDiamond330);
    s.AwaitStore();
    EXPECT_EQ(StoreScene::Stored("NoGetDiamond"), 390);
    // Two purchases leave two result pages, so OK is tapped twice.
    s.TapOK();
    s.TapOK();
    EXPECT_EQ(s.data().Diamond, 390);
    EXPECT_EQ(StoreScene::Stored("NoGetDiamond"), 0);

    // The same two left unconfirmed by a kill come together at the next launch.
    ASSERT_TRUE(s.Click(std::string(kShopRow0) + "/BuyGoogleBtn"));
    s.AwaitStore();
    s.iap().BuyProductID(testing::kDiamond330);
    s.AwaitStore();
    s.Relaunch(/*kill=*/true);
    // The launch adds the second 390 to the 390 already held.
    EXPECT_EQ(s.data().Diamond, 780);
}

TEST(DiamondPurchase, CancelAndDeclineGrantNothingClearTheFlagsAndOnlyADeclineShowsTheTips) {
    struct Case {
        PurchaseFailureReason reason;
        bool tips;
    };
    for (const Case& c : {Case{PurchaseFailureReason::UserCancelled, false},
                          Case{PurchaseFailureReason::PaymentDeclined, true}}) {
        SCOPED_TRACE(platform::sdk::PurchaseFailureReasonName(c.reason));
        StoreScene s;
        // The outcome has to be scripted before the purchase starts.
        s.store().ScriptPurchase(PurchaseScript{c.reason, std::nullopt});
        s.iap().ClickBuySuitBtn(testing::kSuitNinja);
        // Set by hand so that a suit purchase runs with both flags up; the failure has to clear
        // the two of them, not just the flag of the product that was bought.
        s.hub().isClickBuySubscribe = true;
        s.AwaitStore();
        EXPECT_FALSE(s.hub().isClickBuySuit);
        EXPECT_FALSE(s.hub().isClickBuySubscribe);
        EXPECT_EQ(s.data().Diamond, 0);
        EXPECT_EQ(StoreScene::Stored("NoGetSuit"), 0);
        EXPECT_EQ(s.Find("SubscribeCallBackUI(Clone)"), nullptr);
        EXPECT_EQ(s.Find("BoxTipsPanel(Clone)") != nullptr, c.tips);
        if (c.tips) {
            EXPECT_EQ(s.TextAt("BoxTipsPanel(Clone)/Panel/TextLabel"),
                      "The store is not available right now. Please try again later.");
        }
    }
}

TEST(StoreUnavailable, APurchaseShowsTheTipsAndPurchasingStaysClosed) {
    StoreScene s;
    // The store is switched off as part of the relaunch, so the game starts up without it and
    // purchasing never opens.
    s.Relaunch(false, [&] { s.phone().store.available = false; });
    EXPECT_FALSE(s.iap().isOpenPurchasing);
    s.iap().BuyProductID(testing::kDiamond60);
    s.tw.Step(1);
    EXPECT_NE(s.Find("BoxTipsPanel(Clone)"), nullptr);
    EXPECT_TRUE(s.Click("BoxTipsPanel(Clone)/Panel/CloseBtn"));
    s.tw.Advance(0.4f);
    EXPECT_EQ(s.Find("BoxTipsPanel(Clone)"), nullptr);
}

TEST(StoreDelivery, ARecordedPendingPurchaseComingAgainAtStartIsConfirmedWithoutAGrant) {
    StoreScene s;
    s.Relaunch(false, [&] {
        platform::sdk::StoreAccount account;
        // The account holds a pending purchase whose id is also in the saved transaction list, as
        // if it had been granted but never confirmed. The launch must confirm it to the store and,
        // since the id is known, pay nothing.
        account.purchases.push_back(StorePurchase{testing::kDiamond60, "GPA.1", 0, true, 0, false});
        s.store().SetAccount(account);
        platform::PlayerPrefs::SetString(PurchaseRecords::kTransactionsKey, "GPA.1,");
    });
    EXPECT_FALSE(s.store().HasPending(testing::kDiamond60));
    EXPECT_EQ(s.data().Diamond, 0);
    EXPECT_EQ(StoreScene::Stored("NoGetDiamond"), 0);
}

TEST(SuitPack, ATappedPackGrantsItsSkinsAnd300DiamondsOnceAndWritesBothKeys) {
    StoreScene s;
    s.iap().ClickBuySuitBtn(testing::kSuitNinja);
    s.AwaitStore();
    EXPECT_EQ(s.TextAt("SubscribeCallBackUI(Clone)/Panel/CountText"), "x300");
    s.TapOK();
    EXPECT_EQ(s.data().Diamond, 300);
    EXPECT_EQ(s.data().CurrentUseRiderId, 25);
    EXPECT_EQ(s.data().CurrentUseTurboId, 303);
    EXPECT_EQ(StoreScene::Stored("1"), 1);
    EXPECT_EQ(StoreScene::Stored("SuitPackBought1"), 1);
    // The waiting mark is cleared with the grant, so the relaunch below stays at 300 diamonds
    // instead of reaching 600.
    EXPECT_EQ(StoreScene::Stored("NoGetSuit"), 0);
    s.Relaunch(/*kill=*/true);
    EXPECT_EQ(s.data().Diamond, 300);
    EXPECT_EQ(s.data().CurrentUseRiderId, 25);
}

TEST(SuitPack, APackDeliveredWithoutATapIsGrantedWholeOnceAndStaysBoughtPastAnAnnouncementsTick) {
    StoreScene s;
    s.Relaunch(false, [&] {
        platform::sdk::StoreAccount account;
        // This id is not in the transaction list, so the launch grants the whole pack. No result
        // page appears, as nobody tapped to buy.
        account.purchases.push_back(StorePurchase{testing::kSuitNinja, "GPA.7", 0, true, 0, false});
        s.store().SetAccount(account);
    });
    EXPECT_EQ(s.data().Diamond, 300);
    EXPECT_EQ(s.data().CurrentUseRiderId, 25);
    EXPECT_EQ(s.Find("SubscribeCallBackUI(Clone)"), nullptr);
    // A dismissed repeat announcement 1 leaves its tick text under the bare key "1".
    platform::PlayerPrefs::SetString("1", "639000000000000000");
    // With the bare key now holding a tick text, the pack must still count as bought through
    // "SuitPackBought1" and must not be paid a second time.
    s.Relaunch(/*kill=*/true);
    EXPECT_EQ(s.data().Diamond, 300);
    EXPECT_EQ(StoreScene::Stored("SuitPackBought1"), 1);
    EXPECT_TRUE(PurchaseRecords::IsSuitPackBought(1));
}

TEST(RemoveAds, TheButtonBuysItHidesAndARestoreNeitherPaysNorThanksAgain) {
    StoreScene s;
    // The button shows only after some play, so the test sets these values and lets four seconds
    // pass before expecting it.
    s.data().interstitalShowTimes = 3;
    s.data().isNoviceGuide = 0;
    s.tw.Advance(4.0f);
    ASSERT_TRUE(s.hub().MainNoADBtn->activeSelf());
    EXPECT_TRUE(s.Click("MainUI/Panel/NoADBtn"));
    s.AwaitStore();
    EXPECT_EQ(s.data().isBuyNoAdDiscount, 1);
    EXPECT_FALSE(s.hub().MainNoADBtn->activeSelf());
    EXPECT_EQ(PopBoxManager::curPopBoxType.get(), EnumPopBoxType::purchasSuccess);
    s.tw.Advance(0.4f);
    EXPECT_TRUE(s.Click("PopBox(Clone)/box/PurchasSuccess(Clone)/Panel/CloseBtn"));
    s.tw.Advance(0.5f);

    // A new install on the same account: the restore brings remove-ads back quietly, once.
    s.Relaunch(false, [] {
        // Clears everything saved on the device while the store account keeps its purchase. The
        // guide flag is wiped too, so it is written again.
        platform::PlayerPrefs::DeleteAll();
        platform::PlayerPrefs::SetInt("isNoviceGuide", 0);
    });
    // The relaunch alone does not bring the purchase back; it takes the explicit restore below.
    EXPECT_EQ(s.data().isBuyNoAdDiscount, 0);
    // Runs the restore twice, since repeating it must not open the thank-you box either time.
    for (int i = 0; i < 2; ++i) {
        s.iap().RestorePurchases();
        s.AwaitStore();
        EXPECT_EQ(s.data().isBuyNoAdDiscount, 1);
        EXPECT_EQ(PopBoxManager::curPopBoxType.get(), EnumPopBoxType::none);
        s.TapOK();  // the restore's own result page
    }
    EXPECT_EQ(s.masks(), 0);
}

TEST(Vip, TheSubscriptionPaysItsDiamondsOncePerTransactionAndARestorePaysNone) {
    StoreScene s;
    s.hub().isClickBuySubscribe = true;
    s.iap().BuySubscription();
    s.AwaitStore();
    EXPECT_TRUE(s.iap().isVip);
    EXPECT_EQ(s.TextAt("SubscribeCallBackUI(Clone)/Panel/CountText"), "x30");
    s.TapOK();
    EXPECT_EQ(s.data().Diamond, 30);
    // The subscription is already owned, so buying again ends as a restore that pays 0. Three
    // payments would have made 90 diamonds instead of 30.
    for (int i = 0; i < 2; ++i) {
        s.hub().isClickBuySubscribe = true;
        s.iap().BuySubscription();
        s.AwaitStore();
        EXPECT_EQ(s.TextAt("SubscribeCallBackUI(Clone)/Panel/Title"), "Purchases restored!");
        EXPECT_EQ(s.TextAt("SubscribeCallBackUI(Clone)/Panel/CountText"), "x0");
        s.TapOK();
    }
    EXPECT_EQ(s.data().Diamond, 30);
    EXPECT_FALSE(s.hub().isClickBuySubscribe);
    s.Relaunch(/*kill=*/true);
    EXPECT_TRUE(s.iap().isVip);
    EXPECT_EQ(s.data().Diamond, 30);
}

TEST(Vip, ACancelledSubscriptionPastItsExpiryIsNoVipAfterARestart) {
    StoreScene s;
    s.iap().BuySubscription();
    s.AwaitStore();
    // Cancelling does not end VIP at once: the next launch reports both isVip and isCancelled.
    s.store().CancelSubscription(testing::kVip);
    s.Relaunch(false);
    EXPECT_TRUE(s.iap().isVip) << "still paid for";
    EXPECT_TRUE(s.iap().isCancelled());
    // Moves the clock 31 days on, 2,678,400 seconds, which is past the paid period. The relaunch
    // then evaluates the subscription at the new time.
    s.tw.clock().SetUnixSeconds(s.tw.clock().UnixSeconds() + 31 * 86400);
    s.Relaunch(false);
    EXPECT_FALSE(s.iap().isVip);
}

TEST(Vip, AnAlreadyOwnedDiamondPackDoesNotMakeThePlayerVip) {
    StoreScene s;
    // The store answers that the diamond pack is already owned while the subscribe flag is up. VIP
    // must depend on the product concerned, not on the flag alone.
    s.store().ScriptPurchase(PurchaseScript{PurchaseFailureReason::AlreadyOwned, std::nullopt});
    s.hub().isClickBuySubscribe = true;
    s.iap().BuyProductID(testing::kDiamond60);
    s.AwaitStore();
    EXPECT_FALSE(s.iap().isVip);
    EXPECT_EQ(s.Find("SubscribeCallBackUI(Clone)"), nullptr);
}

TEST(BattlePassAdvance, TheAdvanceUnlocksOnceAndABuyOfAnOwnedOneChangesNothing) {
    StoreScene s;
    s.iap().BuyHighReward();
    s.AwaitStore();
    EXPECT_EQ(s.data().BattlePass_CurrentAwardAdvancedLevel, 0);
    EXPECT_EQ(StoreScene::Stored("BattlePass_CurrentAwardAdvancedLevel"), 0);
    s.iap().BuyHighReward();
    s.AwaitStore();
    EXPECT_EQ(s.data().BattlePass_CurrentAwardAdvancedLevel, 0);
    // Unlike a diamond pack, which is consumed, the advance remains owned in the store. That is
    // why the second purchase has nothing to grant and the level stays at 0.
    EXPECT_TRUE(s.store().Owns(testing::kAdvance));
}

}  // namespace
}  // namespace zandrove
