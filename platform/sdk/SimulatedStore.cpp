/*
 * Plays an app store in memory, with purchases kept in account_ and time taken from the world's
 * clock. Initialize, InitiatePurchase and RestoreTransactions decide what they can at once and put
 * the rest on queue_, from which the listener is called. A successful purchase becomes a pending
 * record, goes through Process to the listener, and is settled by Finish, either at once or later
 * through ConfirmPendingPurchase. Initialize has to have completed first, because its queued step
 * fills definitions_, which the product lookups depend on. Subscriptions have no timer: they are
 * rolled forward when somebody reads them.
 */
#include "platform/sdk/SimulatedStore.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/log/Debug.h"
#include "platform/device/Device.h"
#include "platform/device/PlatformService.h"

namespace platform::sdk {

namespace {
// The number in a price text ("$2.99" -> 2.99; "1.234,56 €" is read as far as it goes).
double PriceValue(const std::string& text) {
    // A text without any digit gives 0. Starting at the first digit skips a leading currency sign,
    // and strtod ignores whatever follows the number.
    size_t start = text.find_first_of("0123456789");
    if (start == std::string::npos) return 0.0;
    return std::strtod(text.c_str() + start, nullptr);
}
}  // namespace

SimulatedStore::SimulatedStore(engine::World* world)
    : world_(world), queue_(world), calls_(world), callbacks_(world) {
    // What the account bought before this run, confirmed long ago.
    const int64_t now = Now();
    for (const auto& id : Device::ProfileOf(world_).store.owned) {
        StorePurchase purchase;
        purchase.productId = id;
        // With the counter starting at 1, the first owned product gets the id ending in 10001, the
        // next 10002.
        purchase.transactionId = "GPA.0000-0000-0000-" + std::to_string(10000 + account_.nextTransaction++);
        purchase.purchaseTime = now;
        purchase.pending = false;
        // Set for every product type, but Owns and GetSubscriptionInfo look at it only for
        // subscriptions.
        purchase.expireTime = now + PeriodSeconds();
        account_.purchases.push_back(purchase);
    }
}

SimulatedStore& SimulatedStore::Of(engine::World& world) {
    return SimulatedOf<Store, SimulatedStore>(world, "Store");
}

int64_t SimulatedStore::Now() const { return world_ ? world_->clock().UnixSeconds() : 0; }

// The result is above zero even when the profile gives 0 or fewer days (then 30 days, 2592000
// seconds), which Renew needs because it divides by it.
int64_t SimulatedStore::PeriodSeconds() const {
    int days = Device::ProfileOf(world_).store.subscriptionDays;
    return static_cast<int64_t>(days > 0 ? days : 30) * 86400;
}

// The pointer leads into definitions_, so it must not be kept across a listener call or a later
// initialization, which replaces the vector's contents.
const ProductDefinition* SimulatedStore::Definition(const std::string& productId) const {
    for (const auto& d : definitions_)
        if (d.id == productId) return &d;
    return nullptr;
}

// The pointer leads into account_.purchases: adding or erasing a purchase, or SetAccount, can
// leave it dangling. Look the record up again after calling the listener.
StorePurchase* SimulatedStore::FindPurchase(const std::string& productId) const {
    for (auto& p : account_.purchases)
        if (p.productId == productId) return &p;
    return nullptr;
}

// Adds whole periods until the end lies strictly after now. With 30-day periods and an end 45 days
// ago, 45 / 30 + 1 = 2 periods are added, so 15 days remain; an end exactly at now gains one
// period. Cancelled subscriptions keep their end date and so run out.
void SimulatedStore::Renew(StorePurchase& purchase) const {
    if (purchase.cancelled || purchase.pending) return;
    const int64_t now = Now();
    const int64_t period = PeriodSeconds();
    if (purchase.expireTime <= now)
        purchase.expireTime += ((now - purchase.expireTime) / period + 1) * period;
}

// A pending purchase does not count as owned. An uncancelled subscription is renewed before the
// test and so passes it; a cancelled one passes until its paid period ends. A record whose product
// is not among the definitions is treated like a non-subscription.
bool SimulatedStore::Owns(const std::string& productId) const {
    StorePurchase* p = FindPurchase(productId);
    if (!p || p->pending) return false;
    const ProductDefinition* d = Definition(productId);
    if (d && d->type == ProductType::Subscription) {
        Renew(*p);
        return Now() < p->expireTime;
    }
    return true;
}

bool SimulatedStore::HasPending(const std::string& productId) const {
    const StorePurchase* p = FindPurchase(productId);
    return p && p->pending;
}

// The payload is serialized first and embedded as a string, so a reader has to parse JSON twice:
// the receipt, then its "Payload". The purchase time is turned from seconds into milliseconds
// there.
std::string SimulatedStore::Receipt(const StorePurchase& purchase) const {
    const DeviceProfile& profile = Device::ProfileOf(world_);
    nlohmann::json payload = {{"orderId", purchase.transactionId},
                              {"packageName", profile.build.packageName},
                              {"productId", purchase.productId},
                              {"purchaseTime", purchase.purchaseTime * 1000},
                              {"purchaseState", 0},
                              {"acknowledged", !purchase.pending}};
    nlohmann::json receipt = {{"Store", profile.store.storeName},
                              {"TransactionID", purchase.transactionId},
                              {"Payload", payload.dump()}};
    return receipt.dump();
}

// Passing null for the purchase gives a product without receipt or transaction id; the callers use
// that for products that are not owned and for failed purchases.
Product SimulatedStore::MakeProduct(const ProductDefinition& definition,
                                    const StorePurchase* purchase) const {
    const StoreProfile& store = Device::ProfileOf(world_).store;
    Product product;
    product.definition = definition;
    auto price = store.prices.find(definition.id);
    product.metadata.localizedPriceString = price != store.prices.end() ? price->second : store.defaultPrice;
    product.metadata.localizedPrice = PriceValue(product.metadata.localizedPriceString);
    product.metadata.isoCurrencyCode = store.currency;
    product.metadata.localizedTitle = definition.id;
    product.availableToPurchase = true;
    if (purchase) {
        product.hasReceipt = true;
        product.receipt = Receipt(*purchase);
        product.transactionID = purchase->transactionId;
    }
    return product;
}

std::vector<Product> SimulatedStore::products() const {
    std::vector<Product> out;
    if (!initialized_) return out;
    // The receipt is attached only to owned products, so a purchase still awaiting confirmation
    // shows up here without one.
    for (const auto& d : definitions_)
        out.push_back(MakeProduct(d, Owns(d.id) ? FindPurchase(d.id) : nullptr));
    return out;
}

std::optional<Product> SimulatedStore::WithID(const std::string& productId) const {
    const ProductDefinition* d = initialized_ ? Definition(productId) : nullptr;
    if (!d) return std::nullopt;
    return MakeProduct(*d, Owns(productId) ? FindPurchase(productId) : nullptr);
}

void SimulatedStore::Initialize(std::shared_ptr<StoreListener> listener,
                                std::vector<ProductDefinition> products) {
    std::vector<std::string> args;
    for (const auto& p : products) args.push_back(p.id + ":" + ProductTypeName(p.type));
    calls_.Record("Initialize", std::move(args));
    // The listener is in place at once, while the definitions and the initialized flag wait for
    // the queued step below.
    listener_ = std::move(listener);
    const StoreProfile& profile = Device::ProfileOf(world_).store;

    // An unavailable store takes precedence over an empty product list when both apply.
    if (!profile.available || products.empty()) {
        const auto reason = !profile.available ? InitializationFailureReason::PurchasingUnavailable
                                               : InitializationFailureReason::NoProductsAvailable;
        queue_.After(profile.initSeconds, [this, reason] {
            callbacks_.Record("OnInitializeFailed", {InitializationFailureReasonName(reason)});
            // The local copy keeps the listener alive through the call even if the callback
            // initializes the store again and replaces listener_.
            if (auto l = listener_) l->OnInitializeFailed(reason);
        });
        return;
    }
    queue_.After(profile.initSeconds, [this, products = std::move(products)] {
        definitions_ = products;
        initialized_ = true;
        callbacks_.Record("OnInitialized");
        if (auto l = listener_) l->OnInitialized();
        // Purchases the app never confirmed come again, as at every start of a real store.
        std::vector<std::string> pending;
        // The ids are collected first because Process may erase consumables from
        // account_.purchases, which would break a loop running over it. Pending purchases of
        // products not defined this time stay in the account untouched.
        for (const auto& p : account_.purchases)
            if (p.pending && Definition(p.productId)) pending.push_back(p.productId);
        for (const auto& id : pending) Process(id);
    });
}

// No value means the purchase succeeds.
std::optional<PurchaseFailureReason> SimulatedStore::ProfileOutcome() const {
    const std::string& outcome = Device::ProfileOf(world_).store.purchaseOutcome;
    if (outcome == "success") return std::nullopt;
    if (outcome == "cancel") return PurchaseFailureReason::UserCancelled;
    if (outcome == "declined") return PurchaseFailureReason::PaymentDeclined;
    if (outcome == "unknown") return PurchaseFailureReason::Unknown;
    engine::Debug::LogWarning("Store: purchaseOutcome '" + outcome + "' is unknown; the purchase succeeds");
    return std::nullopt;
}

// The definition is looked up when the failure is delivered. A product the store does not know
// still needs a Product for the listener, so one is built from the bare id and typed as
// consumable.
void SimulatedStore::Fail(const std::string& productId, PurchaseFailureReason reason, double seconds) {
    queue_.After(seconds, [this, productId, reason] {
        const ProductDefinition* d = Definition(productId);
        Product product =
            d ? MakeProduct(*d, nullptr) : Product{{productId, ProductType::Consumable}, {}, false};
        callbacks_.Record("OnPurchaseFailed", {productId, PurchaseFailureReasonName(reason)});
        if (auto l = listener_) l->OnPurchaseFailed(product, reason);
    });
}

// Hands the purchase to the listener, which decides its fate: Complete settles it right away, any
// other result leaves the record as it is. Without a listener a new purchase stays pending and is
// offered again at the next successful initialization.
void SimulatedStore::Process(const std::string& productId) {
    const ProductDefinition* d = Definition(productId);
    StorePurchase* purchase = FindPurchase(productId);
    if (!d || !purchase) return;
    Product product = MakeProduct(*d, purchase);
    callbacks_.Record("ProcessPurchase", {productId, purchase->transactionId});
    auto l = listener_;
    if (!l) return;
    // The purchase pointer is not used after this call, since the listener may change the account;
    // Finish searches by id again.
    if (l->ProcessPurchase(product) == PurchaseProcessingResult::Complete) Finish(productId);
}

void SimulatedStore::Finish(const std::string& productId) {
    StorePurchase* purchase = FindPurchase(productId);
    if (!purchase) return;
    const ProductDefinition* d = Definition(productId);
    if (d && d->type == ProductType::Consumable) {
        // Consumed: it can be bought again.
        std::erase_if(account_.purchases, [&](const StorePurchase& p) { return p.productId == productId; });
        return;
    }
    purchase->pending = false;
}

std::string SimulatedStore::NewTransactionId() {
    // A store's order ids never repeat for one account, yet an app started again gets a new store
    // with its counter at 1: the moment of the purchase (to the millisecond of the virtual clock)
    // keeps the ids of different starts apart, and the counter those of one start.
    const auto ms = static_cast<long long>(world_ ? world_->clock().UnixSecondsPrecise() * 1000.0 : 0.0);
    char id[48];
    // The three middle groups are the last twelve digits of the millisecond time: 1712345678500
    // with counter 1 gives GPA.3300-7123-4567-8500-00001.
    std::snprintf(id, sizeof id, "GPA.3300-%04lld-%04lld-%04lld-%05d", ms / 100000000 % 10000, ms / 10000 % 10000,
                  ms % 10000, account_.nextTransaction % 100000);
    ++account_.nextTransaction;
    return id;
}

// The refusals come first and use up no purchase script. Initialization is tested before the
// definition, since definitions_ is empty until then and every product would look unknown. The
// pending test must precede Owns, which returns false for a pending purchase.
void SimulatedStore::InitiatePurchase(const std::string& productId) {
    calls_.Record("InitiatePurchase", {productId});
    if (!initialized_) return Fail(productId, PurchaseFailureReason::PurchasingUnavailable, 0.0);
    if (!Definition(productId)) return Fail(productId, PurchaseFailureReason::ProductUnavailable, 0.0);
    // One flag serves all products, so an open dialog for one blocks purchases of the others too.
    if (dialogOpen_ || HasPending(productId))
        return Fail(productId, PurchaseFailureReason::ExistingPurchasePending, 0.0);
    if (Owns(productId)) return Fail(productId, PurchaseFailureReason::AlreadyOwned, 0.0);

    PurchaseScript script;
    // A script replaces the profile's outcome entirely: one without a failure succeeds even if the
    // profile says "declined". Its delay is optional and falls back to the profile's.
    if (!purchaseScripts_.empty()) {
        script = purchaseScripts_.front();
        purchaseScripts_.pop_front();
    } else {
        script.failure = ProfileOutcome();
    }
    const double seconds = script.seconds.value_or(Device::ProfileOf(world_).store.purchaseSeconds);
    dialogOpen_ = true;
    if (script.failure) {
        const auto reason = *script.failure;
        // Queued ahead of the failure with the same delay, so that a listener retrying from
        // OnPurchaseFailed does not run into its own dialog and get ExistingPurchasePending.
        queue_.After(seconds, [this] { dialogOpen_ = false; });
        return Fail(productId, reason, seconds);
    }
    queue_.After(seconds, [this, productId] {
        // Cleared before Process so that the listener can start buying another product from inside
        // ProcessPurchase.
        dialogOpen_ = false;
        // An expired subscription bought anew replaces its old record.
        std::erase_if(account_.purchases, [&](const StorePurchase& p) { return p.productId == productId; });
        StorePurchase purchase;
        purchase.productId = productId;
        purchase.purchaseTime = Now();
        purchase.transactionId = NewTransactionId();
        purchase.expireTime = purchase.purchaseTime + PeriodSeconds();
        // The record has to be in the account before Process, which finds it by id. It is still
        // pending here, the default of StorePurchase.
        account_.purchases.push_back(purchase);
        Process(productId);
    });
}

void SimulatedStore::ConfirmPendingPurchase(const std::string& productId) {
    calls_.Record("ConfirmPendingPurchase", {productId});
    if (!HasPending(productId)) {
        engine::Debug::LogWarning("Store: no pending purchase of '" + productId + "' to confirm");
        return;
    }
    Finish(productId);
}

// The outcome is fixed at the call, but ownership is read when the queued step runs. A scripted
// result is used up even if the store is not initialized, where the restore fails regardless.
void SimulatedStore::RestoreTransactions(std::function<void(bool success)> callback) {
    calls_.Record("RestoreTransactions");
    bool success = Device::ProfileOf(world_).store.restoreSucceeds;
    if (!restoreScripts_.empty()) {
        success = restoreScripts_.front();
        restoreScripts_.pop_front();
    }
    if (!initialized_) success = false;
    queue_.After(Device::ProfileOf(world_).store.purchaseSeconds,
                 [this, success, callback = std::move(callback)] {
                     if (success) {
                         std::vector<std::string> owned;
                         // Collected before any Process call, because the listener may change the
                         // account or the definitions while they are being walked. Owns leaves out
                         // pending purchases and subscriptions that have run out.
                         for (const auto& d : definitions_)
                             if (d.type != ProductType::Consumable && Owns(d.id)) owned.push_back(d.id);
                         for (const auto& id : owned) Process(id);
                     }
                     callbacks_.Record("Restored", {Arg(success)});
                     if (callback) callback(success);
                 });
}

std::optional<SubscriptionInfo> SimulatedStore::GetSubscriptionInfo(const std::string& productId) const {
    calls_.Record("GetSubscriptionInfo", {productId});
    const ProductDefinition* d = Definition(productId);
    StorePurchase* p = FindPurchase(productId);
    if (!d || d->type != ProductType::Subscription || !p || p->pending) return std::nullopt;
    // Renewing first means that only a cancelled subscription can be reported as expired.
    Renew(*p);
    const int64_t now = Now();
    SubscriptionInfo info;
    info.productId = productId;
    info.purchaseDate = p->purchaseTime;
    info.expireDate = p->expireTime;
    info.isSubscribed = now < p->expireTime;
    info.isExpired = !info.isSubscribed;
    info.isCancelled = p->cancelled;
    info.isAutoRenewing = !p->cancelled;
    info.remainingSeconds = std::max<int64_t>(0, p->expireTime - now);
    return info;
}

void SimulatedStore::CancelSubscription(const std::string& productId) {
    StorePurchase* p = FindPurchase(productId);
    if (!p) {
        engine::Debug::LogWarning("Store: no subscription '" + productId + "' to cancel");
        return;
    }
    // Must run before the flag is set, because Renew skips cancelled subscriptions. If the
    // recorded end passed 10 days ago unread, a 30-day subscription first moves to 20 days from
    // now and is then cancelled, instead of ending at once.
    Renew(*p);
    p->cancelled = true;
}

}  // namespace platform::sdk
