#pragma once
// The store's purchasing service: a catalogue registered by product id and type, purchases,
// pending purchases and their confirmation, receipts, subscription information and restore.
//
//   Store::Current().Initialize(listener, {{"com.morvane.zandrove.gp.removeads",
//   ProductType::NonConsumable}});
//   // listener->OnInitialized(): the catalogue is ready (Store::Current().WithID(id)->metadata ...)
//   Store::Current().InitiatePurchase(id);
//   // listener->ProcessPurchase(product): grant it, answer Complete; or answer Pending and call
//   // ConfirmPendingPurchase(id) once granted. A failure comes as OnPurchaseFailed(product, reason).
//
// Answers come at frame boundaries (Phase::FrameEnd). A purchase left pending is delivered again
// through ProcessPurchase at the next initialisation, as stores do at start-up. Buying a
// non-consumable or a running subscription that the account owns fails with AlreadyOwned.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace platform::sdk {

enum class ProductType { Consumable, NonConsumable, Subscription };

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

struct ProductMetadata {
    std::string localizedPriceString;
    std::string localizedTitle;
    std::string localizedDescription;
    std::string isoCurrencyCode;
    double localizedPrice = 0.0;
};

struct Product {
    ProductDefinition definition;
    ProductMetadata metadata;
    bool availableToPurchase = false;
    bool hasReceipt = false;
    std::string receipt;        // the store's receipt text (JSON) when hasReceipt
    std::string transactionID;  // of the purchase the receipt is for
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    AlreadyOwned,
    Unknown,
};

enum class PurchaseProcessingResult { Complete, Pending };

// Unix seconds; the game turns them into dates with the engine's DateTime.
struct SubscriptionInfo {
    std::string productId;
    bool isSubscribed = false;
    bool isExpired = false;
    bool isCancelled = false;  // auto-renewal switched off by the player; runs to its expiry
    bool isAutoRenewing = false;
    bool isFreeTrial = false;
    int64_t purchaseDate = 0;
    int64_t expireDate = 0;
    int64_t remainingSeconds = 0;
};

class StoreListener {
  public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized() {}
    virtual void OnInitializeFailed(InitializationFailureReason /*reason*/) {}
    virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
    virtual void OnPurchaseFailed(const Product& /*product*/, PurchaseFailureReason /*reason*/) {}
};

class Store : public engine::WorldService {
  public:
    static Store& Current();
    static Store& Of(engine::World& world);
    static Store& Install(engine::World& world, std::unique_ptr<Store> store);

    // Registers the catalogue (again: a second call replaces it, types included).
    virtual void Initialize(std::shared_ptr<StoreListener> listener,
                            std::vector<ProductDefinition> products) = 0;
    virtual bool IsInitialized() const = 0;
    // The catalogue; empty before the initialisation has answered.
    virtual std::vector<Product> products() const = 0;
    virtual std::optional<Product> WithID(const std::string& productId) const = 0;

    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Completes a purchase that ProcessPurchase answered Pending.
    virtual void ConfirmPendingPurchase(const std::string& productId) = 0;
    // Delivers every owned non-consumable and running subscription through ProcessPurchase, then
    // calls back with the outcome.
    virtual void RestoreTransactions(std::function<void(bool success)> callback) = 0;
    // Nothing for a product that is no subscription or was never bought.
    virtual std::optional<SubscriptionInfo> GetSubscriptionInfo(const std::string& productId) const = 0;
};

const char* ProductTypeName(ProductType type);
const char* PurchaseFailureReasonName(PurchaseFailureReason reason);
const char* InitializationFailureReasonName(InitializationFailureReason reason);

}  // namespace platform::sdk
