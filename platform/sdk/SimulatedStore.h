#pragma once
// The default store. The player's choice in each purchase dialog follows the device profile's
// "store" section ("purchaseOutcome") unless a test scripts the next one. The account (what the
// player owns, what is pending) belongs to the store, not the app: a test restarting the app can
// carry it over with account() and SetAccount(). The clock is the world's virtual clock.

#include <deque>
#include <optional>

#include "platform/device/CallLog.h"
#include "platform/device/FrameQueue.h"
#include "platform/sdk/Store.h"

namespace platform::sdk {

struct StorePurchase {
    std::string productId;
    std::string transactionId;
    int64_t purchaseTime = 0;  // Unix seconds
    bool pending = true;       // the app has not confirmed it yet
    // Subscriptions: the end of the period paid for, and whether the player switched renewal off.
    int64_t expireTime = 0;
    bool cancelled = false;
};

struct StoreAccount {
    std::vector<StorePurchase> purchases;
    int nextTransaction = 1;
};

// How the next purchase dialog ends: no failure is a success.
struct PurchaseScript {
    std::optional<PurchaseFailureReason> failure;
    std::optional<double> seconds;
};

class SimulatedStore : public Store {
  public:
    explicit SimulatedStore(engine::World* world);
    static SimulatedStore& Of(engine::World& world);

    void Initialize(std::shared_ptr<StoreListener> listener,
                    std::vector<ProductDefinition> products) override;
    bool IsInitialized() const override { return initialized_; }
    std::vector<Product> products() const override;
    std::optional<Product> WithID(const std::string& productId) const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& productId) override;
    void RestoreTransactions(std::function<void(bool success)> callback) override;
    std::optional<SubscriptionInfo> GetSubscriptionInfo(const std::string& productId) const override;

    void ScriptPurchase(PurchaseScript script) { purchaseScripts_.push_back(std::move(script)); }
    void ScriptRestore(bool success) { restoreScripts_.push_back(success); }
    // The player switches the subscription's renewal off in the store app.
    void CancelSubscription(const std::string& productId);

    const StoreAccount& account() const { return account_; }
    void SetAccount(StoreAccount account) { account_ = std::move(account); }
    // Owned now: a confirmed non-consumable, or a subscription that has not expired.
    bool Owns(const std::string& productId) const;
    bool HasPending(const std::string& productId) const;

    // "Initialize" (ids), "InitiatePurchase", "ConfirmPendingPurchase", "RestoreTransactions",
    // "GetSubscriptionInfo".
    const CallLog& calls() const { return calls_; }
    // "OnInitialized", "OnInitializeFailed", "ProcessPurchase", "OnPurchaseFailed", "Restored".
    const CallLog& callbacks() const { return callbacks_; }
    FrameQueue& queue() { return queue_; }

  private:
    int64_t Now() const;
    int64_t PeriodSeconds() const;
    const ProductDefinition* Definition(const std::string& productId) const;
    // The account's record of the product. The account is mutable: reading a subscription rolls
    // it on to its current period.
    StorePurchase* FindPurchase(const std::string& productId) const;
    // Rolls an auto-renewing subscription on to its current period.
    void Renew(StorePurchase& purchase) const;
    Product MakeProduct(const ProductDefinition& definition, const StorePurchase* purchase) const;
    std::string Receipt(const StorePurchase& purchase) const;
    std::string NewTransactionId();
    void Finish(const std::string& productId);
    void Process(const std::string& productId);
    void Fail(const std::string& productId, PurchaseFailureReason reason, double seconds);
    std::optional<PurchaseFailureReason> ProfileOutcome() const;

    engine::World* world_;
    FrameQueue queue_;
    mutable CallLog calls_;
    CallLog callbacks_;
    std::shared_ptr<StoreListener> listener_;
    std::vector<ProductDefinition> definitions_;
    bool initialized_ = false;
    bool dialogOpen_ = false;
    mutable StoreAccount account_;
    std::deque<PurchaseScript> purchaseScripts_;
    std::deque<bool> restoreScripts_;
};

}  // namespace platform::sdk
