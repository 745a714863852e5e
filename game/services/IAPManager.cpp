#include "game/services/IAPManager.h"

#include <algorithm>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/ui/LocalizationService.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/tables/TableLoader.h"
#include "game/liveops/BattlePassUI.h"
#include "game/race/GameManager.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/PurchaseRecords.h"
#include "game/services/SubscribeCallBackUI.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

using platform::sdk::InitializationFailureReason;
using platform::sdk::Product;
using platform::sdk::ProductDefinition;
using platform::sdk::ProductType;
using platform::sdk::PurchaseFailureReason;
using platform::sdk::PurchaseProcessingResult;
using platform::sdk::Store;

class IAPManager::Forwarder : public platform::sdk::StoreListener {
  public:
    explicit Forwarder(IAPManager* manager) : manager_(manager) {}
    void OnInitialized() override {
        if (IAPManager* m = manager_.get()) m->OnInitialized();
    }
    void OnInitializeFailed(InitializationFailureReason reason) override {
        if (IAPManager* m = manager_.get()) m->OnInitializeFailed(reason);
    }
    PurchaseProcessingResult ProcessPurchase(const Product& product) override {
        if (IAPManager* m = manager_.get()) return m->ProcessPurchase(product);
        engine::Debug::LogWarning("IAPManager: gone; " + product.definition.id + " stays pending");
        return PurchaseProcessingResult::Pending;
    }
    void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override {
        if (IAPManager* m = manager_.get()) m->OnPurchaseFailed(product, reason);
    }

  private:
    engine::Ref<IAPManager> manager_;
};

namespace {

bool IsGooglePlay(const std::string& goodsId) { return goodsId.find("gp") != std::string::npos; }

std::string Translate(engine::World& world, std::string_view term) {
    return world.Get<engine::LocalizationService>().terms().Translate(term);
}

SubscribeCallBackUI* OpenResult(SubscribeCallBackPageType kind) {
    UIManager* hub = UIManager::Instance();
    return hub ? hub->OpenPurchaseResult(kind) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void IAPManager::Awake() {
    if (!engine::KeepFirstInstance(instance, this)) return;
    world().DontDestroyOnLoad(gameObject());
    productIds = StoreSettings::Get();
    const GameData* data = GameData::Instance();
    std::shared_ptr<const ConfigTables> tables = data ? data->packagedTables : nullptr;
    if (!tables) tables = std::make_shared<const ConfigTables>(ConfigTables::Load(TableLoader()));
    InAppPurchaseSet = tables->Get<zandrove::InAppPurchaseSet>().Entities;
    InAppPurchaseDiamond = tables->Get<zandrove::InAppPurchaseDiamond>().Entities;
    forwarder_ = std::make_shared<Forwarder>(this);
}

void IAPManager::Start() {
    if (instance.get().get() != this) return;
    InitializePurchasing();
}

void IAPManager::OnApplicationFocus(bool focused) {
    if (focused && isOpenPurchasing) RefreshSubscription();
}

// ---------------------------------------------------------------- catalogue

Store* IAPManager::m_StoreController() const {
    Store& store = Store::Of(const_cast<engine::World&>(world()));
    return isOpenPurchasing && store.IsInitialized() ? &store : nullptr;
}

std::string IAPManager::PriceText(const std::string& productId) const {
    const Store* store = m_StoreController();
    const std::optional<Product> product = store ? store->WithID(productId) : std::nullopt;
    return product ? product->metadata.localizedPriceString : std::string();
}

void IAPManager::InitializePurchasing() {
    const GameData* data = GameData::Instance();
    const ProductType once =
        data && data->isOpenPurchasTest ? ProductType::Consumable : ProductType::NonConsumable;
    std::vector<ProductDefinition> products = {{productIds.removeAdsId, once},
                                               {productIds.battlePassAdvanceId, once},
                                               {productIds.vipId, ProductType::Subscription}};
    std::set<std::string> packs;
    auto addPack = [&](const std::string& goodsId) {
        if (IsGooglePlay(goodsId) && packs.insert(goodsId).second)
            products.push_back({goodsId, ProductType::Consumable});
    };
    for (const InAppPurchaseSetEntity& row : InAppPurchaseSet) addPack(row.goodsID);
    for (const InAppPurchaseDiamondEntity& row : InAppPurchaseDiamond) addPack(row.goodsID);
    productCount_ = static_cast<int>(products.size());
    isOpenPurchasing = false;
    Store::Of(world()).Initialize(forwarder_, std::move(products));
}

void IAPManager::OnInitialized() {
    isOpenPurchasing = true;
    RefreshSubscription();
    engine::Debug::Log("IAPManager: store ready, " + std::to_string(productCount_) + " products");
    StoreChanged.Invoke();
}

void IAPManager::OnInitializeFailed(InitializationFailureReason reason) {
    isOpenPurchasing = false;
    engine::Debug::LogWarning(std::string("IAPManager: the store is unavailable (") +
                              platform::sdk::InitializationFailureReasonName(reason) + ")");
    StoreChanged.Invoke();
}

void IAPManager::RefreshSubscription() {
    info = Store::Of(world()).GetSubscriptionInfo(productIds.vipId);
    isVip = info && info->isSubscribed && !info->isExpired;
}

// ---------------------------------------------------------------- purchases

void IAPManager::BuyProductID(const std::string& productId) {
    Store* store = m_StoreController();
    if (!store) {
        engine::Debug::LogWarning("BuyProductID FAIL. Not initialized.");
        ClearClickFlags();
        return ShowPayError();
    }
    const std::optional<Product> product = store->WithID(productId);
    if (!product || !product->availableToPurchase) {
        engine::Debug::LogWarning(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not "
            "available for purchase: " +
            productId);
        ClearClickFlags();
        return ShowPayError();
    }
    engine::Debug::Log("Purchasing product asychronously: " + productId);
    tappedProduct_ = productId;
    store->InitiatePurchase(productId);
}

void IAPManager::BuyNonConsumable() { BuyProductID(productIds.removeAdsId); }
void IAPManager::BuyHighReward() { BuyProductID(productIds.battlePassAdvanceId); }
void IAPManager::BuySubscription() { BuyProductID(productIds.vipId); }

void IAPManager::ClickBuySuitBtn(const std::string& goodsId) {
    if (UIManager* hub = UIManager::Instance()) hub->isClickBuySuit = true;
    FEventSDK::LogClickEvent("shopBuySuit");
    BuyProductID(goodsId);
}

void IAPManager::RestorePurchases() {
    Store* store = m_StoreController();
    if (!store) return ShowPayError();
    engine::Ref<IAPManager> self(this);
    store->RestoreTransactions([self](bool success) {
        IAPManager* manager = self.get();
        if (!manager) return;
        engine::Debug::Log(std::string("IAPManager: restore ") + (success ? "done" : "failed"));
        manager->GetDiamondCounts = 0;
        OpenResult(success ? SubscribeCallBackPageType::RestoreSuccess
                           : SubscribeCallBackPageType::RestoreFail);
    });
}

void IAPManager::ClearClickFlags() {
    if (UIManager* hub = UIManager::Instance()) {
        hub->isClickBuySuit = false;
        hub->isClickBuySubscribe = false;
    }
}

void IAPManager::ShowPayError() {
    const std::string text = Translate(world(), "error_pay");
    if (UIManager* hub = UIManager::Instance())
        hub->ShowTips(text);
    else
        engine::Debug::LogWarning("IAPManager: " + text);
}

// ---------------------------------------------------------------- deliveries

bool IAPManager::IsPack(const std::string& productId) const {
    return std::any_of(InAppPurchaseSet.begin(), InAppPurchaseSet.end(),
                       [&](const InAppPurchaseSetEntity& row) { return row.goodsID == productId; });
}

const InAppPurchaseDiamondEntity* IAPManager::DiamondPack(const std::string& productId) const {
    for (const InAppPurchaseDiamondEntity& row : InAppPurchaseDiamond)
        if (row.goodsID == productId) return &row;
    return nullptr;
}

PurchaseProcessingResult IAPManager::ProcessPurchase(const Product& product) {
    const std::string& id = product.definition.id;
    const bool tapped = !tappedProduct_.empty() && tappedProduct_ == id;
    if (tapped) tappedProduct_.clear();
    // The receipt is the player's proof of payment: its body is never logged.
    engine::Debug::Log("IAPManager: ProcessPurchase " + id + " transaction " + product.transactionID);
    if (!product.hasReceipt) {
        engine::Debug::LogWarning("IAPManager: " + id + " came without a receipt; it stays pending");
        ClearClickFlags();
        return PurchaseProcessingResult::Pending;
    }
    if (PurchaseRecords::IsRecorded(product.transactionID)) {
        engine::Debug::Log("IAPManager: transaction " + product.transactionID + " was granted before");
        if (id == productIds.vipId) isVip = true;
        ClearClickFlags();
        return PurchaseProcessingResult::Complete;
    }
    PurchaseRecords::RecordTransaction(product.transactionID);
    const UIManager* hub = UIManager::Instance();
    if (id == productIds.removeAdsId) {
        GrantRemoveAds(tapped);
    } else if (id == productIds.battlePassAdvanceId) {
        HighRewardUnlockSuccess();
        PurchaseRecords::SaveAll();
    } else if (id == productIds.vipId) {
        GrantSubscription(tapped && hub && hub->isClickBuySubscribe);
    } else if (IsPack(id)) {
        BuySuitAndDiamondSuccess(product, tapped && hub && hub->isClickBuySuit);
    } else if (const InAppPurchaseDiamondEntity* pack = DiamondPack(id)) {
        GrantDiamondPack(*pack, tapped);
    } else {
        engine::Debug::LogWarning("IAPManager: " + id + " is no product of this game; nothing granted");
        PurchaseRecords::Flush();
    }
    ClearClickFlags();
    StoreChanged.Invoke();
    return PurchaseProcessingResult::Complete;
}

void IAPManager::GrantRemoveAds(bool tapped) {
    GameData* data = GameData::Instance();
    const bool boughtBefore = data && data->isBuyNoAdDiscount == 1;
    if (data) {
        data->isBuyNoAdDiscount = 1;
        data->setIsBuyNoAdDiscount();
    }
    PurchaseRecords::SaveAll();
    if (UIManager* hub = UIManager::Instance()) {
        if (engine::GameObject* button = hub->MainNoADBtn.get()) button->SetActive(false);
        hub->CancelInvoke("NoADBtnEffect");
    }
    ProcessPurchasePass(tapped && !boughtBefore);
}

void IAPManager::GrantSubscription(bool tapped) {
    const GameConfig* config = GameConfig::instance.get().get();
    // The subscription's diamonds come once, with the purchase the player made on the VIP page.
    GetDiamondCounts = tapped && config ? config->订阅后钻石奖励 : 0;
    PurchaseRecords::AddPendingDiamonds(GetDiamondCounts);
    PurchaseRecords::Flush();
    if (UIManager* hub = UIManager::Instance())
        hub->CallBackType = SubscribeCallBackPageType::SubscribeSuccess;
    SubscriptionSuccess();
}

void IAPManager::GrantDiamondPack(const InAppPurchaseDiamondEntity& pack, bool tapped) {
    PurchaseRecords::AddPendingDiamonds(pack.count);
    PurchaseRecords::Flush();
    if (tapped) {
        if (SubscribeCallBackUI* page = OpenResult(SubscribeCallBackPageType::PurchaseDiamonds)) {
            page->SetDiamonds(pack.count);
            return;
        }
    }
    PurchaseRecords::CreditDiamonds(PurchaseRecords::TakePendingDiamonds(pack.count));
    PurchaseRecords::SaveAll();
}

void IAPManager::BuySuitAndDiamondSuccess(const Product& product, bool tapped) {
    const std::string& id = product.definition.id;
    int suitId = 0;
    for (const InAppPurchaseSetEntity& row : InAppPurchaseSet)
        if (row.goodsID == id) {
            suitId = row.suitID;
            break;
        }
    // One pack waits at a time: the one recorded before is granted first.
    if (PurchaseRecords::PendingSuit() != 0) {
        PurchaseRecords::GrantPack(InAppPurchaseSet, PurchaseRecords::PendingSuit());
        PurchaseRecords::SetPendingSuit(0);
        PurchaseRecords::SaveAll();
    }
    PurchaseRecords::MarkSuitPackBought(suitId);
    PurchaseRecords::SetPendingSuit(suitId);
    platform::PlayerPrefs::SetString(id, product.receipt);
    PurchaseRecords::Flush();
    if (tapped) {
        if (SubscribeCallBackUI* page = OpenResult(SubscribeCallBackPageType::PurchaseSuitAndDiamonds)) {
            page->SetSuit(suitId, id);
            return;
        }
    }
    PurchaseRecords::GrantPack(InAppPurchaseSet, suitId);
    PurchaseRecords::SetPendingSuit(0);
    PurchaseRecords::SaveAll();
}

void IAPManager::OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) {
    const std::string& id = product.definition.id;
    if (tappedProduct_ == id) tappedProduct_.clear();
    engine::Debug::LogWarning("IAPManager: the purchase of " + id + " failed (" +
                              platform::sdk::PurchaseFailureReasonName(reason) + ")");
    if (reason == PurchaseFailureReason::AlreadyOwned) {
        if (id == productIds.vipId) {
            // The subscription's restore: VIP again, without its diamonds.
            FEventSDK::LogEvent("recover");
            if (UIManager* hub = UIManager::Instance())
                hub->CallBackType = SubscribeCallBackPageType::RestoreSuccess;
            GetDiamondCounts = 0;
            RefreshSubscription();
            const std::optional<Product> owned = Store::Of(world()).WithID(id);
            if (owned && owned->hasReceipt) {
                PurchaseRecords::RecordTransaction(owned->transactionID);
                PurchaseRecords::Flush();
            }
            SubscriptionSuccess();
        } else if (id == productIds.removeAdsId || id == productIds.battlePassAdvanceId) {
            DeliverOwned(id);
        }
    } else if (reason != PurchaseFailureReason::UserCancelled) {
        ShowPayError();
    }
    ClearClickFlags();
}

void IAPManager::DeliverOwned(const std::string& productId) {
    const std::optional<Product> owned = Store::Of(world()).WithID(productId);
    if (owned && owned->hasReceipt) ProcessPurchase(*owned);
}

// ---------------------------------------------------------------- grants

void IAPManager::ProcessPurchasePass(bool showSuccess) {
    if (EventManager* events = EventManager::Instance.get().get()) {
        if (PopBoxManager::isSettingPageOpened())
            events->UIClicked.Invoke(UIClickType::closeOption);
        else if (PopBoxManager::isNoADPageOpened())
            events->UIClicked.Invoke(UIClickType::closeNoADPage);
    }
    const GameManager* session = GameManager::instance.get().get();
    const GameData* data = GameData::Instance();
    UIManager* hub = UIManager::Instance();
    if (showSuccess && hub && session && session->IsMainPageOpened && data && data->isNoviceGuide != 1)
        hub->OpenPurchasSuccessPage();
}

void IAPManager::SubscriptionSuccess() {
    isVip = true;
    UIManager* hub = UIManager::Instance();
    if (hub && hub->isClickBuySubscribe) OpenResult(hub->CallBackType);
}

void IAPManager::SubscriptionFail() {
    isVip = false;
    OpenResult(SubscribeCallBackPageType::SubscribeFail);
}

void IAPManager::HighRewardUnlockSuccess() {
    if (GameData* data = GameData::Instance()) data->BattlePassAdvanceUnlock();
    BattlePassUI::OnAdvanceBought();
    FEventSDK::LogEvent("battlePassBuy");
    FEventSDK::LogUserInfo("userHaveBattlePass", 1);
}

// ---------------------------------------------------------------- the remove-ads button

double IAPManager::SecondsToNextVipReward(const engine::DateTime& lastClaim, const engine::DateTime& now) {
    engine::DateTime claim = lastClaim;
    if (claim.Hour() != 0) claim = claim.AddDays(1);
    const engine::DateTime due = claim.Date().AddHours(1);
    return std::max(0.0, (due - now).TotalSeconds());
}

void IAPManager::isShowNoAdUI() {
    UIManager* hub = UIManager::Instance();
    const GameData* data = GameData::Instance();
    if (!hub || !data) return;
    const bool show =
        data->isBuyNoAdDiscount != 1 && data->interstitalShowTimes > 2 && isOpenPurchasing && !isVip;
    if (engine::GameObject* button = hub->MainNoADBtn.get()) button->SetActive(show);
    if (show && !hub->IsInvoking("NoADBtnEffect")) hub->InvokeRepeating("NoADBtnEffect", 10.0f, 10.0f);
    if (!show) hub->CancelInvoke("NoADBtnEffect");
    if (isVip) {
        const double seconds = SecondsToNextVipReward(data->GetVipDiamondRewardTime, world().clock().Now());
        hub->Invoke("ShowShopTipsEffect", static_cast<float>(std::min(seconds, 86400.0 * 2)));
    }
}

}  // namespace zandrove
