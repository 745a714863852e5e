/*
 * Routes the store's accessors through the service helpers of PlatformService.h, each with the
 * same pair of types, and turns the store's enums into text. The names are string literals, so a
 * caller may keep the pointer for the whole run and must not free it.
 */
#include "platform/sdk/Store.h"

#include "platform/device/PlatformService.h"
#include "platform/sdk/SimulatedStore.h"

namespace platform::sdk {

Store& Store::Current() { return CurrentService<Store, SimulatedStore>(); }
Store& Store::Of(engine::World& world) { return ServiceOf<Store, SimulatedStore>(world); }
// Takes the store by value, so the caller gives up ownership at the call and goes on with the
// returned reference.
Store& Store::Install(engine::World& world, std::unique_ptr<Store> store) {
    return InstallService<Store, SimulatedStore>(world, std::move(store));
}

const char* ProductTypeName(ProductType type) {
    // Without a default label, compilers that check enum switches can point out an enumerator
    // added later.
    switch (type) {
        case ProductType::Consumable:
            return "Consumable";
        case ProductType::NonConsumable:
            return "NonConsumable";
        case ProductType::Subscription:
            return "Subscription";
    }
    // Reached only by a value outside the enumerators, such as a cast from 7.
    return "Consumable";
}

const char* PurchaseFailureReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::AlreadyOwned:
            return "AlreadyOwned";
        case PurchaseFailureReason::Unknown:
            return "Unknown";
    }
    // An out-of-range value reads the same as a real Unknown.
    return "Unknown";
}

const char* InitializationFailureReasonName(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown:
            return "AppNotKnown";
    }
    // An out-of-range value cannot be told from a real PurchasingUnavailable here.
    return "PurchasingUnavailable";
}

}  // namespace platform::sdk
