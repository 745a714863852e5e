/*
 * Shows the result of a purchase, restore or VIP claim and credits it when the player presses OK.
 * Awake copies the page kind from the hub and the diamond count from the store, SetSuit adds the
 * pack for a suit purchase, and Start turns these into title, amount and icon. OnOKBtn then runs
 * Credit once and destroys the page. Credit settles against the pending records kept outside the
 * page, so the amount shown is not by itself proof that something is still owed.
 */
#include "game/services/SubscribeCallBackUI.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/Util.h"
#include "game/garage_shop/garage/SuitShopUI.h"
#include "game/garage_shop/shop/ShopUI.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/IAPManager.h"
#include "game/services/PurchaseRecords.h"

namespace zandrove {

using engine::Vector2;
using Kind = SubscribeCallBackPageType;

engine::Template SubscribeCallBackUI::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        PageBuilder::Blocker(root, "", engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
        auto* page = root->AddComponent<SubscribeCallBackUI>();
        PageBuilder::ImageAt(root, "Panel", Vector2(0, 0), Vector2(600, 560));
        page->TitleText = engine::Ref<engine::Text>(
            PageBuilder::TextAt(root, "Panel/Title", Vector2(0, 200), Vector2(560, 90), 40));
        page->Icon = engine::Ref<engine::Image>(
            PageBuilder::ImageAt(root, "Panel/Icon", Vector2(-90, 30), Vector2(110, 110)));
        // The icon must not catch taps, as it is only a picture.
        page->Icon->SetRaycastTarget(false);
        page->CountText = engine::Ref<engine::Text>(
            PageBuilder::TextAt(root, "Panel/CountText", Vector2(60, 30), Vector2(240, 90), 44));
        engine::Button* ok = PageBuilder::ButtonAt(
            root, "Panel/OKBtn", Vector2(0, -190), Vector2(300, 100), [](engine::GameObject* button) {
                // The page is found from the tapped button, so every instance made from the
                // template reaches its own page.
                auto* self = button->GetComponentInParent<SubscribeCallBackUI>();
                if (self) self->OnOKBtn();
            });
        PageBuilder::Label(root, "Panel/OKBtn/Text", "IAP_OK", Vector2(0, 0), Vector2(300, 100), 36);
        page->OKBtn = engine::Ref<engine::Button>(ok);
    });
}

const char* SubscribeCallBackUI::TitleTerm(Kind kind) {
    switch (kind) {
        case Kind::SubscribeSuccess:
            return "IAP_SubscribeSuccess";
        case Kind::SubscribeFail:
            return "IAP_SubscribeFail";
        case Kind::RestoreSuccess:
            return "IAP_RestoreSuccess";
        case Kind::RestoreFail:
            return "IAP_RestoreFail";
        case Kind::GetSubscribeReward:
            return "IAP_GetSubscribeReward";
        case Kind::PurchaseDiamonds:
            return "IAP_PurchaseDiamonds";
        case Kind::PurchaseSuitAndDiamonds:
            return "IAP_PurchaseSuitAndDiamonds";
        case Kind::PurchaseCoins:
            return "IAP_PurchaseCoins";
    }
    // Reached only by a value outside the enum, for example one cast from a number.
    return "IAP_SubscribeSuccess";
}

void SubscribeCallBackUI::Awake() {
    // The kind is copied, so a later change of CallBackType for another page does not alter this
    // one.
    if (const UIManager* hub = UIManager::Instance()) pageType = hub->CallBackType;
    if (const IAPManager* store = IAPManager::instance.get().get()) diamonds_ = store->GetDiamondCounts;
}

// Has to be called before Start, which works out the pack's amount from suitId_.
void SubscribeCallBackUI::SetSuit(int suitId, std::string productId) {
    suitId_ = suitId;
    productId_ = std::move(productId);
}

int SubscribeCallBackUI::PackDiamonds() const {
    const IAPManager* store = IAPManager::instance.get().get();
    GameData* data = GameData::Instance();
    if (!store || !data) return 0;
    int diamonds = 0;
    for (const InAppPurchaseSetEntity& row : PurchaseRecords::PackRows(store->InAppPurchaseSet, suitId_)) {
        const ItemEntity* item = data->GetItemById(row.itemID);
        // Only currency rows count: rows of 300 and 50 beside a suit row give 350. Rows whose item
        // is unknown are skipped.
        if (item && item->itemType == "currency") diamonds += row.count;
    }
    return diamonds;
}

int SubscribeCallBackUI::GoldAmount() const {
    const GameData* data = GameData::Instance();
    const float effect = data ? data->CurrentCoinEffect() : 1.0f;
    // The fraction is cut, not rounded: 1001 coins at an effect of 1.5 give 1501. Without game
    // data the effect is 1.
    return static_cast<int>(std::trunc(effect * static_cast<float>(IAPManager::GetGoldCounts.get())));
}

std::string SubscribeCallBackUI::AmountText() const {
    switch (pageType) {
        case Kind::SubscribeSuccess:
        case Kind::RestoreSuccess:
        case Kind::PurchaseDiamonds:
            return "x" + std::to_string(diamonds_);
        case Kind::GetSubscribeReward: {
            const GameConfig* config = GameConfig::instance.get().get();
            return "x" + std::to_string(config ? config->订阅后钻石奖励 : 0);
        }
        case Kind::PurchaseSuitAndDiamonds:
            return "x" + std::to_string(PackDiamonds());
        case Kind::PurchaseCoins:
            return "x" + Util::ConvertLongToShowString(GoldAmount());
        case Kind::SubscribeFail:
        case Kind::RestoreFail:
            // The empty text also tells Start to hide the icon.
            return {};
    }
    return {};
}

void SubscribeCallBackUI::Start() {
    if (engine::Text* title = TitleText.get())
        title->SetText(world().Get<engine::LocalizationService>().terms().Translate(TitleTerm(pageType)));
    const std::string amount = AmountText();
    if (engine::Text* count = CountText.get()) count->SetText(amount);
    if (engine::Image* icon = Icon.get()) {
        const UIManager* hub = UIManager::Instance();
        // Sprite 0 stands for coins and sprite 1 for everything else; with too short a list the
        // icon keeps its present sprite.
        const size_t sprite = pageType == Kind::PurchaseCoins ? 0 : 1;
        if (hub && sprite < hub->CommonSprite.size()) icon->SetSprite(hub->CommonSprite[sprite]);
        icon->gameObject()->SetActive(!amount.empty());
    }
}

void SubscribeCallBackUI::OnOKBtn() {
    if (!credited_) {
        // Set before Credit runs, so a second tap before the page is gone cannot credit twice.
        credited_ = true;
        Credit();
    }
    world().Destroy(gameObject());
}

void SubscribeCallBackUI::OnDestroy() {}

void SubscribeCallBackUI::Credit() {
    UIManager* hub = UIManager::Instance();
    engine::Transform* from = OKBtn ? OKBtn->transform() : transform();
    switch (pageType) {
        case Kind::SubscribeSuccess:
        case Kind::RestoreSuccess:
        case Kind::PurchaseDiamonds: {
            // What is credited is the amount returned here, not the number on the page. When
            // nothing is left to take, the page closes without an effect or a save.
            const int credited = PurchaseRecords::TakePendingDiamonds(diamonds_);
            if (credited <= 0) return;
            if (hub) hub->CreateDiamondEffect(from);
            PurchaseRecords::CreditDiamonds(credited);
            PurchaseRecords::SaveAll();
            return;
        }
        case Kind::GetSubscribeReward: {
            // A second page made by a second tap, or a claim left open past the rule: the claim is
            // checked again at the OK.
            const IAPManager* store = IAPManager::instance.get().get();
            const GameData* now = GameData::Instance();
            if (!store || !store->isVip || !now ||
                !ShopUI::VipClaimOpen(now->GetVipDiamondRewardTime, world().clock().Now())) {
                engine::Debug::Log("SubscribeCallBackUI: the daily VIP diamonds are not due; nothing credited");
                return;
            }
            const GameConfig* config = GameConfig::instance.get().get();
            const int reward = config ? config->订阅后钻石奖励 : 0;
            if (hub) hub->VelkorUpdateDiamondUI(from, reward, "商店", "订阅每日钻石", "free");
            if (GameData* data = GameData::Instance()) {
                // The claim time moves to now, so the check above is made against this claim when
                // another page is confirmed.
                data->GetVipDiamondRewardTime = world().clock().Now();
                data->setGetVipDiamondRewardTime();
            }
            PurchaseRecords::SaveAll();
            if (ShopUI* shop = ShopUI::Instance()) {
                shop->SubscibeCallback();
                shop->IsShopAmethystBoxGuide();
            }
            return;
        }
        case Kind::PurchaseSuitAndDiamonds: {
            // A later delivery may have granted this pack already (one pack waits at a time).
            if (PurchaseRecords::PendingSuit() != suitId_ || suitId_ == 0) return;
            const IAPManager* store = IAPManager::instance.get().get();
            if (store) PurchaseRecords::GrantPack(store->InAppPurchaseSet, suitId_);
            // Cleared after the grant and before the save, so the stored state no longer lists the
            // pack as waiting.
            PurchaseRecords::SetPendingSuit(0);
            GameData* data = GameData::Instance();
            // The event is built after the grant, so remainDiamond is the balance at that point,
            // not the one before the purchase.
            FEventSDK::LogEvent("buySuit", EventProperties{{"shop", suitId_},
                                                           {"currentLevel", data ? data->CurrentLevel : 0},
                                                           {"speedLevel", data ? data->CurrentSpeedLevel : 0},
                                                           {"remainDiamond", data ? data->Diamond : 0}});
            PurchaseRecords::SaveAll();
            if (SuitShopUI* packs = SuitShopUI::instance.get().get()) packs->refreshPageUI();
            if (ShopUI* shop = ShopUI::Instance()) shop->ContentReset();
            return;
        }
        case Kind::PurchaseCoins: {
            // Coins already added for this purchase are taken off before the hub is given
            // GetGoldCounts to add with its effect. Zeroing GetGoldAdded keeps a later page from
            // subtracting them again.
            if (GameData* data = GameData::Instance()) data->coins -= IAPManager::GetGoldAdded.get();
            IAPManager::GetGoldAdded = 0;
            if (hub) {
                hub->CreateCoinEffect(from, hub->CoinsUI ? hub->CoinsUI->transform() : nullptr);
                hub->UpdateCoinsUI(IAPManager::GetGoldCounts.get(), true);
            }
            PurchaseRecords::SaveAll();
            return;
        }
        // A failed purchase or restore has nothing to credit; OK just closes the page.
        case Kind::SubscribeFail:
        case Kind::RestoreFail:
            return;
    }
}

}  // namespace zandrove
