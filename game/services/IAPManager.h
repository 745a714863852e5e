#pragma once
// The purchase service: the store's catalogue (remove-ads, the battle-pass advance, the VIP
// subscription, the suit packs and the diamond packs), purchases, the grants they pay for and the
// purchase result pages they open. One instance for the whole app: made by the main scene after the
// player state, kept across scene loads; a second copy destroys itself.
//
// A delivery (ProcessPurchase) is granted once per transaction: its id is recorded, and a delivery
// whose id is recorded answers Complete and grants nothing (re-deliveries at start, restores).
// What a delivery pays for is written to the preferences store and flushed before the store hears
// Complete: the page that credits it later (or the next start, CheckBuySuitSkin) finds it there.
// Only a delivery the player tapped for opens a result page; any other is granted at once, quietly.
//
// Failures clear both tap flags of the hub; any failure but the player's own cancel shows the
// "error_pay" tips.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"
#include "game/core/tables/ShopTables.h"
#include "game/services/StoreSettings.h"
#include "platform/sdk/Store.h"

namespace zandrove {

class IAPManager : public engine::Behaviour, public platform::sdk::StoreListener {
    ZANDROVE_METHODS(IAPManager, ZMETHOD(IAPManager, isShowNoAdUI))

  public:
    static inline engine::WorldStatic<engine::Ref<IAPManager>> instance;
    // The coins, before the bonus, of the gold pack just bought (the result page reads them).
    static inline engine::WorldStatic<int> GetGoldCounts{0};
    // The coins the pack list credited for it, after the wallet's clamp (the result page's OK takes
    // exactly these back before its own credit).
    static inline engine::WorldStatic<int> GetGoldAdded{0};

    // The VIP subscription is active.
    bool isVip = false;
    // The store answered its initialisation: purchases can start.
    bool isOpenPurchasing = false;
    // The VIP subscription as the store last told it; none without a subscription.
    std::optional<platform::sdk::SubscriptionInfo> info;
    // The diamonds the subscription's result page hands out.
    int GetDiamondCounts = 0;

    // The product ids and the pack tables (set when the service wakes).
    StoreSettings productIds;
    std::vector<InAppPurchaseSetEntity> InAppPurchaseSet;
    std::vector<InAppPurchaseDiamondEntity> InAppPurchaseDiamond;

    // Raised when the catalogue is ready (or could not be) and after every delivery.
    engine::Event<> StoreChanged;

    void Awake() override;
    void Start() override;
    // Back in the app: the subscription may have run out or been renewed meanwhile.
    void OnApplicationFocus(bool focused) override;

    // ---------------------------------------------------------------- catalogue
    // The store while its catalogue is ready, else null.
    platform::sdk::Store* m_StoreController() const;
    // The localised price text of a product; empty while it is not in the catalogue.
    std::string PriceText(const std::string& productId) const;
    bool isCancelled() const { return info && info->isCancelled; }
    bool isSubscribed() const { return info && info->isSubscribed; }
    // Registers the products again (the purchase test mode changes two of their types).
    void InitializePurchasing();

    // ---------------------------------------------------------------- purchases
    void BuyProductID(const std::string& productId);
    void BuyNonConsumable();
    void BuyHighReward();
    void BuySubscription();
    void ClickBuySuitBtn(const std::string& goodsId);
    // The store hands every owned non-consumable and subscription over again.
    void RestorePurchases();

    // Shows or hides the main menu's remove-ads button; for a VIP, schedules the shop's red point
    // for when the next daily diamonds are due.
    void isShowNoAdUI();

    // ---------------------------------------------------------------- the store's answers
    void OnInitialized() override;
    void OnInitializeFailed(platform::sdk::InitializationFailureReason reason) override;
    platform::sdk::PurchaseProcessingResult ProcessPurchase(const platform::sdk::Product& product) override;
    void OnPurchaseFailed(const platform::sdk::Product& product,
                          platform::sdk::PurchaseFailureReason reason) override;

    // ---------------------------------------------------------------- grants
    // A suit pack delivered; `tapped`: the player bought it now (a result page grants it).
    void BuySuitAndDiamondSuccess(const platform::sdk::Product& product, bool tapped);
    // After remove-ads: the setting or no-ads popup closes; purchasSuccess when `showSuccess`.
    void ProcessPurchasePass(bool showSuccess);
    void SubscriptionSuccess();
    void SubscriptionFail();
    void HighRewardUnlockSuccess();

    // The seconds from now until the next daily VIP diamonds are due (0: due now).
    static double SecondsToNextVipReward(const engine::DateTime& lastClaim, const engine::DateTime& now);

  private:
    // Forwards the store's calls while the service lives; a purchase delivered to a service that
    // is gone stays pending for the next start.
    class Forwarder;

    void RefreshSubscription();
    void ClearClickFlags();
    void ShowPayError();
    bool IsPack(const std::string& productId) const;
    const InAppPurchaseDiamondEntity* DiamondPack(const std::string& productId) const;
    void GrantRemoveAds(bool tapped);
    void GrantSubscription(bool tapped);
    void GrantDiamondPack(const InAppPurchaseDiamondEntity& pack, bool tapped);
    // The store says the player owns it: hand it through the delivery road once.
    void DeliverOwned(const std::string& productId);

    std::shared_ptr<Forwarder> forwarder_;
    // The product of the purchase the player started, until the store answers it.
    std::string tappedProduct_;
    int productCount_ = 0;
};

}  // namespace zandrove
