/*
 * Exercises the in-app store facade against its simulated backend, from initialisation through
 * purchases, pending confirmations and restores to subscription expiry. Requests go in through
 * Store::Current(), time is advanced so that the simulated answers arrive, and a recording
 * listener turns the callbacks into strings that are compared in order. The store has to answer
 * its initialisation before a purchase can succeed, since an earlier attempt fails with
 * PurchasingUnavailable. The fixture shares one world, device profile and listener between its
 * helpers, and tests about restarts or several outcomes add worlds or listeners of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/device/SimulatedDevice.h"
#include "platform/sdk/SimulatedStore.h"
#include "testing/TestWorld.h"

using namespace platform::sdk;

namespace {

const std::string kRemoveAds = "com.morvane.zandrove.gp.removeads";
const std::string kDiamonds = "com.morvane.zandrove.gp.diamond1";
const std::string kVip = "com.morvane.zandrove.gp.vip";

// Writes each callback into seen as text, such as "failed:com.other:ProductUnavailable", so one
// vector comparison checks kind, product and order together. processed keeps copies of the
// products for their receipts and transaction ids. answer is what the store is told in return:
// Complete finishes the purchase at once, Pending leaves it waiting for ConfirmPendingPurchase.
struct Listener : StoreListener {
    std::vector<std::string> seen;
    std::vector<Product> processed;
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
    void OnInitialized() override { seen.push_back("initialized"); }
    void OnInitializeFailed(InitializationFailureReason r) override {
        seen.push_back(std::string("initFailed:") + InitializationFailureReasonName(r));
    }
    PurchaseProcessingResult ProcessPurchase(const Product& p) override {
        seen.push_back("process:" + p.definition.id);
        processed.push_back(p);
        return answer;
    }
    void OnPurchaseFailed(const Product& p, PurchaseFailureReason r) override {
        seen.push_back("failed:" + p.definition.id + ":" + PurchaseFailureReasonName(r));
    }
};

struct StoreFixture : ::testing::Test {
    engine::TestWorld t;
    // Has to stay declared after t: members are initialised in declaration order, and this one
    // reads t.world().
    platform::DeviceProfile& profile = platform::SimulatedDevice::Of(t.world()).mutableProfile();
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();

    // Initialises the store with one product of each type and waits for its answer. Clearing seen
    // afterwards removes the "initialized" entry, so a test compares only the callbacks it causes
    // itself. The returned reference belongs to the current world and should be fetched again
    // after a restart.
    SimulatedStore& Open() {
        profile.store.prices[kRemoveAds] = "$2.99";
        Store::Current().Initialize(listener, {{kRemoveAds, ProductType::NonConsumable},
                                               {kDiamonds, ProductType::Consumable},
                                               {kVip, ProductType::Subscription}});
        t.Advance(1.0f);
        listener->seen.clear();
        return SimulatedStore::Of(t.world());
    }
    // The two seconds cover the simulated purchase dialog, so the outcome has already reached the
    // listener when this returns.
    void Buy(const std::string& id) {
        Store::Current().InitiatePurchase(id);
        t.Advance(2.0f);
    }
};

TEST_F(StoreFixture, TheCatalogueIsReadyOnlyOnceTheStoreHasAnswered) {
    Store::Current().Initialize(
        listener, {{kRemoveAds, ProductType::NonConsumable}, {kDiamonds, ProductType::Consumable}});
    EXPECT_FALSE(Store::Current().IsInitialized());
    EXPECT_TRUE(Store::Current().products().empty());
    // Set after Initialize and still effective, because the catalogue takes its prices when the
    // store answers, not when it is asked.
    profile.store.prices[kRemoveAds] = "$2.99";
    t.Advance(1.0f);
    EXPECT_EQ(listener->seen, (std::vector<std::string>{"initialized"}));
    auto removeAds = Store::Current().WithID(kRemoveAds);
    ASSERT_TRUE(removeAds);
    EXPECT_EQ(removeAds->metadata.localizedPriceString, "$2.99");
    EXPECT_DOUBLE_EQ(removeAds->metadata.localizedPrice, 2.99);
    // No price was set for this product, so the simulation's default appears.
    EXPECT_EQ(Store::Current().WithID(kDiamonds)->metadata.localizedPriceString, "$0.99");
    EXPECT_FALSE(removeAds->hasReceipt);
    EXPECT_FALSE(Store::Current().WithID("com.other"));
}

TEST_F(StoreFixture, AnUnavailableStoreOrAnEmptyCatalogueFailsToInitialise) {
    profile.store.available = false;
    Store::Current().Initialize(listener, {{kRemoveAds, ProductType::NonConsumable}});
    t.Advance(1.0f);
    // The second attempt has a working store but an empty product list, which gives it a different
    // failure reason from the first.
    profile.store.available = true;
    Store::Current().Initialize(listener, {});
    t.Advance(1.0f);
    EXPECT_EQ(listener->seen, (std::vector<std::string>{"initFailed:PurchasingUnavailable",
                                                        "initFailed:NoProductsAvailable"}));
    EXPECT_FALSE(Store::Current().IsInitialized());
}

TEST_F(StoreFixture, ASuccessfulPurchaseArrivesWithItsReceipt) {
    Open();
    Buy(kRemoveAds);
    // ASSERT rather than EXPECT, because back() on an empty vector is undefined behaviour.
    ASSERT_EQ(listener->seen, (std::vector<std::string>{"process:" + kRemoveAds}));
    // This reference into processed holds only until the next purchase is appended, which may
    // reallocate the vector, so it is not used after the Buy calls below.
    const Product& p = listener->processed.back();
    EXPECT_TRUE(p.hasReceipt);
    auto receipt = nlohmann::json::parse(p.receipt);
    EXPECT_EQ(receipt["Store"], "GooglePlay");
    EXPECT_EQ(receipt["TransactionID"], p.transactionID);
    // The payload is a JSON document stored as a string inside the receipt, so it needs a second
    // parse.
    EXPECT_EQ(nlohmann::json::parse(receipt["Payload"].get<std::string>())["productId"], kRemoveAds);
    EXPECT_TRUE(Store::Current().WithID(kRemoveAds)->hasReceipt);

    // Owned now: buying it again is refused; a consumable can be bought again and again.
    Buy(kRemoveAds);
    Buy(kDiamonds);
    Buy(kDiamonds);
    EXPECT_EQ(listener->seen,
              (std::vector<std::string>{"process:" + kRemoveAds, "failed:" + kRemoveAds + ":AlreadyOwned",
                                        "process:" + kDiamonds, "process:" + kDiamonds}));
    // Index 0 is the remove-ads purchase, and the refused repeat never reached ProcessPurchase, so
    // 1 and 2 are the two diamond purchases.
    EXPECT_NE(listener->processed[1].transactionID, listener->processed[2].transactionID);
}

TEST_F(StoreFixture, PurchasesThatDoNotGoThroughReportWhy) {
    // One row for each way to fail. A scripted reason wins over the "success" outcome in its row,
    // and open says whether the catalogue is awaited before the purchase.
    struct Case {
        const char* name;
        std::string outcome;
        std::optional<PurchaseFailureReason> scripted;
        std::string product;
        bool open;
        std::string expected;
    };
    const Case cases[] = {
        {"the player cancels", "cancel", {}, kDiamonds, true, "failed:" + kDiamonds + ":UserCancelled"},
        {"the card is declined", "declined", {}, kDiamonds, true, "failed:" + kDiamonds + ":PaymentDeclined"},
        {"scripted failure", "success", PurchaseFailureReason::SignatureInvalid, kDiamonds, true,
         "failed:" + kDiamonds + ":SignatureInvalid"},
        {"unknown product", "success", {}, "com.other", true, "failed:com.other:ProductUnavailable"},
        {"store not ready yet",
         "success",
         {},
         kDiamonds,
         false,
         "failed:" + kDiamonds + ":PurchasingUnavailable"},
    };
    for (const auto& c : cases) {
        // Each row gets its own world, so an outcome or script set for one cannot affect the next.
        engine::TestWorld world;
        auto& p = platform::SimulatedDevice::Of(world.world()).mutableProfile();
        p.store.purchaseOutcome = c.outcome;
        auto l = std::make_shared<Listener>();
        Store::Current().Initialize(l, {{kDiamonds, ProductType::Consumable}});
        // A row that is not open skips this wait, so its purchase is made while the store's answer
        // is still due.
        if (c.open) {
            world.Advance(1.0f);
            l->seen.clear();
        }
        if (c.scripted) SimulatedStore::Of(world.world()).ScriptPurchase({.failure = c.scripted});
        Store::Current().InitiatePurchase(c.product);
        world.Advance(2.0f);
        ASSERT_FALSE(l->seen.empty()) << c.name;
        EXPECT_EQ(l->seen.front(), c.expected) << c.name;
        EXPECT_EQ(l->seen.size(), c.open ? 1u : 2u) << c.name;  // then the late "initialized"
    }
}

TEST_F(StoreFixture, APendingPurchaseWaitsForItsConfirmationAndComesBackAtTheNextStart) {
    SimulatedStore& store = Open();
    // The listener's return value is what keeps the purchase open, so it has to be set before Buy.
    listener->answer = PurchaseProcessingResult::Pending;
    Buy(kRemoveAds);
    EXPECT_TRUE(store.HasPending(kRemoveAds));
    EXPECT_FALSE(store.Owns(kRemoveAds));
    // Ownership begins only with the confirmation, so the repeat is refused as pending and not as
    // AlreadyOwned.
    Buy(kRemoveAds);
    EXPECT_EQ(listener->seen.back(), "failed:" + kRemoveAds + ":ExistingPurchasePending");

    // The app is closed before it confirms: the store hands the purchase over again at start-up.
    StoreAccount account = store.account();
    t.Restart();
    auto& restarted = SimulatedStore::Of(t.world());
    restarted.SetAccount(account);
    auto second = std::make_shared<Listener>();
    second->answer = PurchaseProcessingResult::Pending;
    Store::Current().Initialize(second, {{kRemoveAds, ProductType::NonConsumable}});
    t.Advance(1.0f);
    EXPECT_EQ(second->seen, (std::vector<std::string>{"initialized", "process:" + kRemoveAds}));
    // The redelivered purchase keeps its original transaction id, so it can be matched with one
    // recorded earlier.
    EXPECT_EQ(second->processed.back().transactionID, account.purchases.front().transactionId);

    Store::Current().ConfirmPendingPurchase(kRemoveAds);
    EXPECT_TRUE(restarted.Owns(kRemoveAds));
    EXPECT_FALSE(restarted.HasPending(kRemoveAds));
    // Captures from here on, so the message can come only from the second confirmation, which
    // finds nothing left to confirm.
    engine::LogCapture log;
    Store::Current().ConfirmPendingPurchase(kRemoveAds);
    EXPECT_TRUE(log.Contains("no pending purchase"));
}

TEST_F(StoreFixture, AConsumableConfirmedLaterCanBeBoughtAgain) {
    SimulatedStore& store = Open();
    listener->answer = PurchaseProcessingResult::Pending;
    Buy(kDiamonds);
    // Confirming a consumable finishes the purchase without leaving it owned, so the next Buy is
    // not refused.
    Store::Current().ConfirmPendingPurchase(kDiamonds);
    EXPECT_FALSE(store.HasPending(kDiamonds));
    listener->answer = PurchaseProcessingResult::Complete;
    Buy(kDiamonds);
    EXPECT_EQ(listener->seen.back(), "process:" + kDiamonds);
}

TEST_F(StoreFixture, APurchaseAfterTheAppStartsAgainGetsAnOrderIdNoEarlierStartGave) {
    // The game grants nothing for an order id it has recorded, so a repeated id is a paid pack lost.
    std::vector<std::string> ids;
    for (int start = 0; start < 3; ++start) {
        if (start > 0) t.Restart();  // the fixture's profile belongs to the first start's world
        // A new listener for each start leaves processed with just the two purchases of that
        // start.
        listener = std::make_shared<Listener>();
        Store::Current().Initialize(listener, {{kDiamonds, ProductType::Consumable}});
        t.Advance(1.0f);
        Buy(kDiamonds);
        Buy(kDiamonds);
        ASSERT_EQ(listener->processed.size(), 2u) << "start " << start;
        for (const Product& p : listener->processed) ids.push_back(p.transactionID);
    }
    std::vector<std::string> unique = ids;
    // std::unique removes only neighbouring duplicates, hence the sort. Three starts with two
    // purchases each give 6 ids, and the size stays 6 only if none repeats.
    std::sort(unique.begin(), unique.end());
    unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
    EXPECT_EQ(unique.size(), ids.size());
}

TEST_F(StoreFixture, RestoreHandsOverWhatTheAccountOwns) {
    profile.store.owned = {kRemoveAds, kVip};
    SimulatedStore& store = Open();
    bool restored = false;
    Store::Current().RestoreTransactions([&](bool ok) { restored = ok; });
    // Still false, because the result does not arrive inside the RestoreTransactions call but as
    // time advances.
    EXPECT_FALSE(restored);
    t.Advance(2.0f);
    EXPECT_TRUE(restored);
    EXPECT_EQ(listener->seen, (std::vector<std::string>{"process:" + kRemoveAds, "process:" + kVip}));
    EXPECT_TRUE(Store::Current().WithID(kVip)->hasReceipt);

    // restored is still true from the first run, so the false checked below has to come from the
    // second callback. A failed restore hands over no purchases.
    store.ScriptRestore(false);
    listener->seen.clear();
    bool answered = false;
    Store::Current().RestoreTransactions([&](bool ok) {
        answered = true;
        restored = ok;
    });
    t.Advance(2.0f);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(restored);
    EXPECT_TRUE(listener->seen.empty());
}

TEST_F(StoreFixture, ASubscriptionRenewsUntilCancelledThenRunsToItsExpiry) {
    SimulatedStore& store = Open();
    EXPECT_FALSE(Store::Current().GetSubscriptionInfo(kVip));
    const int64_t bought = t.clock().UnixSeconds() + 1;  // the dialog takes a second
    Buy(kVip);
    auto info = Store::Current().GetSubscriptionInfo(kVip);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->isSubscribed);
    EXPECT_TRUE(info->isAutoRenewing);
    // The first period is 30 days of 86400 seconds, counted from the completed purchase and not
    // from the request.
    EXPECT_EQ(info->expireDate, bought + 30 * 86400);
    EXPECT_FALSE(Store::Current().GetSubscriptionInfo(kRemoveAds));

    // Day 45 is past the first period of 30 days, so one renewal has moved the expiry to day 60.
    // Moving the clock is enough, as the query reflects the new time without a world step.
    t.clock().Advance(45 * 86400.0);
    info = Store::Current().GetSubscriptionInfo(kVip);
    EXPECT_TRUE(info->isSubscribed);
    EXPECT_EQ(info->expireDate, bought + 60 * 86400);

    // Cancelling stops the renewal but keeps the paid period: on day 45 the subscription still
    // runs until day 60, and buying it again is refused until then.
    store.CancelSubscription(kVip);
    info = Store::Current().GetSubscriptionInfo(kVip);
    EXPECT_TRUE(info->isCancelled);
    EXPECT_TRUE(info->isSubscribed);
    Buy(kVip);
    EXPECT_EQ(listener->seen.back(), "failed:" + kVip + ":AlreadyOwned");

    // 45 + 16 = 61 days, past the expiry on day 60. With renewal off the period is not extended,
    // and the product can be bought anew.
    t.clock().Advance(16 * 86400.0);
    info = Store::Current().GetSubscriptionInfo(kVip);
    EXPECT_TRUE(info->isExpired);
    EXPECT_FALSE(info->isSubscribed);
    EXPECT_EQ(info->remainingSeconds, 0);
    Buy(kVip);
    EXPECT_EQ(listener->seen.back(), "process:" + kVip);
    EXPECT_TRUE(Store::Current().GetSubscriptionInfo(kVip)->isSubscribed);
}

}  // namespace
