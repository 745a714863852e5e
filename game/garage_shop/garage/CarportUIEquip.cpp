// The garage's routes to what the player owns and lacks: equip, the way to the shop, the skin ad
// route, the props for diamonds or an ad, the coin and diamond lack panel, and two shortcuts.

#include <string>

#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/core/Util.h"
#include "game/garage_shop/garage/CarportUI.h"
#include "game/garage_shop/garage/GarageUi.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"

namespace zandrove {

using engine::GameObject;

void CarportUI::OnUseBtnBtn() {
    GameData* data = GameData::Instance();
    ItemManager* items = ItemManager::instance.get().get();
    if (!data || !items) return;
    int id = selectitemId;
    if (data->IsUseRefitBike(selectitemId, beforUseRefitBikeId)) id = beforUseRefitBikeId;
    items->WearItem(id, false);
    GarageUi::Save();
    FEventSDK::LogClickEvent("equipped");
    engine::Transform* buttons = Btns ? Btns->transform() : nullptr;
    GarageUi::Show(buttons, "UseBtn", false);
    GarageUi::Show(buttons, "GameStartBtn", true);
}

void CarportUI::OnGoToGetBtn() {
    FEventSDK::LogClickEvent("toGet");
    UIManager* hub = UIManager::Instance();
    if (!hub) return;
    hub->OnGoToShopUI(IsVipSkin(selectitemId) ? 2 : 1);
}

void CarportUI::CreditSkinAd(int id) {
    GameData* data = GameData::Instance();
    const ItemEntity* row = data ? data->GetItemById(id) : nullptr;
    if (!row) return;
    int& progress = data->SkinProgressDictionary[id];
    const bool owned = std::find(data->HaveSkinList.begin(), data->HaveSkinList.end(), id) != data->HaveSkinList.end();
    if (!owned) progress += 1;
    data->WriteStored("skinIdStr");
    if (!owned && static_cast<float>(progress) >= row->itemBuyPrice)
        if (ItemManager* items = ItemManager::instance.get().get()) items->addSkinAndUse(id, true);
    GarageUi::Save();
}

void CarportUI::OnSkinWatchVideoBtn() {
    GameData* data = GameData::Instance();
    if (!data || !data->GetItemById(selectitemId)) return;
    const int id = selectitemId;
    FEventSDK::LogADEvent("shopSkin", std::to_string(id));
    engine::Ref<CarportUI> self(this);
    SDKTool::rewardVideo("shopSkin", [self, id](bool earned) {
        if (!earned) return;
        CreditSkinAd(id);
        if (CarportUI* page = self.get()) page->RefreshHintBikeList();
        FEventSDK::LogADCompletedEvent("shopSkin", std::to_string(id));
    });
}

// ---------------------------------------------------------------- props

void CarportUI::OnPropDiamondTap(GameObject* itemTran, int Id) {
    GameData* data = GameData::Instance();
    const ItemEntity* row = data ? data->GetItemById(Id) : nullptr;
    if (!row) return;
    // The button may still be on from before a refit stage was bought in this visit.
    if (static_cast<float>(data->Diamond) < row->itemBuyPrice) {
        engine::Debug::Log("CarportUI: " + row->itemName + " costs " + std::to_string(static_cast<int>(row->itemBuyPrice)) +
                           " diamonds, " + std::to_string(data->Diamond) + " held; the lack panel opens");
        ShowLackPanel(1);
        return;
    }
    OnBuyItemBtn(itemTran, Id, 0);
}

void CarportUI::OnPropAdTap(GameObject* itemTran, int Id) {
    GameData* data = GameData::Instance();
    const ItemEntity* row = data ? data->GetItemById(Id) : nullptr;
    if (!row) return;
    FEventSDK::LogClickEvent("GetInGameItem_Shop");
    FEventSDK::LogADEvent("buyInGame");
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get()) sdk->AdButtonClick("车库", "道具页签", "道具", row->itemName, "1");
    engine::Ref<CarportUI> self(this);
    engine::Ref<GameObject> tile(itemTran);
    SDKTool::rewardVideo("buyInGame", [self, tile, Id](bool earned) {
        if (!earned) return;
        FEventSDK::LogADCompletedEvent("buyInGame", std::to_string(Id));
        if (CarportUI* page = self.get()) return page->OnBuyItemBtn(tile.get(), Id, 1);
        // The garage went while the ad played: the prop the ad earned is still given.
        engine::Debug::Log("CarportUI: gone during the prop ad; prop " + std::to_string(Id) + " is given without the page");
        if (ItemManager* items = ItemManager::instance.get().get()) items->AddItem(Id, 1);
        GarageUi::Save();
    });
}

void CarportUI::OnBuyItemBtn(GameObject* itemTran, int Id, int type) {
    GameData* data = GameData::Instance();
    ItemManager* items = ItemManager::instance.get().get();
    const ItemEntity* row = data ? data->GetItemById(Id) : nullptr;
    if (!row || !items) return;
    items->AddItem(Id, 1);
    const int* count = data->HaveCarports.Find(Id);
    if (itemTran) GarageUi::SetText(itemTran->transform(), "unlock/Num/NumText", "x" + std::to_string(count ? *count : 0));
    if (EventManager* events = EventManager::Instance.get().get()) events->BuyToolsInCarport.Invoke();
    MorvaneSDK* sdk = MorvaneSDK::Instance.get().get();
    if (type == 0) {
        const int price = static_cast<int>(row->itemBuyPrice);
        FEventSDK::LogClickEvent("BuyInGameItem_Shop");
        if (UIManager* hub = UIManager::Instance()) hub->UpdateDiamondUI(-price);
        FEventSDK::LogEvent("currency_out", EventProperties{{"currency_num", price},
                                                            {"currency_type", "diamond"},
                                                            {"currency_reason", "车库钻石购买道具"}});
        if (sdk) {
            const std::string text = std::to_string(price);
            sdk->currencyConsumeEvent("车库", "开局前_道具购买", "diamond", std::to_string(Id), row->itemName, "道具", "1",
                                      text, text);
            sdk->ItemsObtainEvent("车库", "开局前_道具购买", "diamond", text, Id, row->itemName, 1);
        }
        GarageUi::Save();
        RefreshPropTiles();
        return;
    }
    if (sdk) sdk->ItemsObtainEvent("车库", "开局前_道具购买", "ad", "1", Id, row->itemName, 1);
    GarageUi::Save();
}

void CarportUI::RefreshPropTiles() {
    GameData* data = GameData::Instance();
    engine::RectTransform* strip = Strip(5);
    if (!data || !strip) return;
    MorvaneSDK* sdk = MorvaneSDK::Instance.get().get();
    for (engine::Transform* tile : strip->children()) {
        const int id = GarageUi::NumberOf(tile->gameObject());
        const ItemEntity* row = data->GetItemById(id);
        if (!row || !data->HaveCarports.ContainsKey(id)) continue;
        if (row->itemBuyPrice > static_cast<float>(data->Diamond) && sdk)
            sdk->AdButtonExpose("车库", "道具页签", "道具", row->itemName, "1");
        ApplyPropButtons(tile->gameObject(), *row, true);
    }
}

// ---------------------------------------------------------------- lack panel

void CarportUI::ShowLackPanel(int type) {
    GameObject* panel = CoinLackPanel.get();
    const GameConfig* config = GameConfig::instance.get().get();
    if (!panel || !config) return;
    rewardsType = type;
    engine::Transform* t = panel->transform();
    if (!ShoopWatchBtn) {
        if (engine::Transform* watch = t->Find("ShoopWatchBtn")) {
            ShoopWatchBtn = engine::Ref<GameObject>(watch->gameObject());
            if (UIManager* hub = UIManager::Instance()) hub->UIScaleCycle(watch, 0.0f);
        }
    }
    GarageUi::SetText(t, "NeedCoinsText", Util::ConvertLongToShowString(type == 0 ? config->ad_goldReward : config->ad_diamondReward));
    CancelInvoke("Shop_mask_lightEffect");
    InvokeRepeating("Shop_mask_lightEffect", 0.0f, 5.0f);
    const SDKTool* ads = SDKTool::Instance.get().get();
    const bool ready = ads && ads->IsRewardedVideoAvailable;
    if (GameObject* watch = ShoopWatchBtn.get()) {
        if (engine::Transform* label = watch->transform()->Find("Label"))
            if (auto* shadow = label->gameObject()->GetComponent<engine::Shadow>()) shadow->SetEnabled(ready);
        GarageUi::SetInteractable(watch->transform(), "", ready);
        if (BtnStateSprite.size() > 1) GarageUi::SetSprite(watch->transform(), "", BtnStateSprite[ready ? 0 : 1]);
    }
    const size_t icon = static_cast<size_t>(type == 0 ? 0 : 1);
    if (Coin_DimSprite.size() > 3) {
        GarageUi::SetSprite(t, "Icon", Coin_DimSprite[icon]);
        GarageUi::SetSprite(t, "bigIcon", Coin_DimSprite[type == 0 ? 2 : 3]);
        if (engine::Image* big = GarageUi::ImageOf(t, "bigIcon")) big->SetNativeSize();
    }
    GarageUi::SetTerm(t, "TitleNameText", type == 0 ? "NEED MORE COINS" : "NEED MORE DIAMOND");
    t->SetLocalScale(engine::Vector3::zero());
    engine::Tweens::Scale(t, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
    panel->SetActive(true);
    GarageUi::Show(transform(), "CoinLackMask", true);
}

void CarportUI::Shop_mask_lightEffect() {
    engine::RectTransform* light = ShoopWatchBtn_light.get();
    if (!light) return;
    light->SetLocalPosition(engine::Vector3(-200.0f, light->localPosition().y, 0.0f));
    engine::Tweens::LocalMoveX(light, 200.0f, 0.8f);
}

void CarportUI::OnCloseBtn() {
    if (GameObject* panel = CoinLackPanel.get())
        engine::Tweens::Scale(panel->transform(), 0.0f, 0.3f).SetEase(engine::Ease::InBack);
    Invoke("closeCoinLackPanel", 0.3f);
}

void CarportUI::closeCoinLackPanel() {
    GarageUi::Show(CoinLackPanel.get(), false);
    GarageUi::Show(transform(), "CoinLackMask", false);
}

void CarportUI::OnShoopWatchBtn() {
    SDKTool::TrackingSetEvent("event_4");
    RewardVideoComplete();
}

void CarportUI::RewardVideoComplete() {
    const std::string label = rewardsType == 1 ? "shopADDiamond" : "shopAD";
    FEventSDK::LogADEvent(label);
    engine::Ref<CarportUI> self(this);
    const int kind = rewardsType;
    SDKTool::rewardVideo("shopADInCome", [self, kind, label](bool earned) {
        if (!earned) return;
        const GameConfig* config = GameConfig::instance.get().get();
        UIManager* hub = UIManager::Instance();
        CarportUI* page = self.get();
        if (!config || !hub) return;
        engine::Transform* from = page && page->CoinLackPanel ? page->CoinLackPanel->transform()->Find("bigIcon") : nullptr;
        if (kind == 1) {
            if (from) hub->CreateDiamondEffect(from);
            hub->UpdateDiamondUI(config->ad_diamondReward);
            FEventSDK::LogEvent("currency_in", EventProperties{{"currency_num", config->ad_diamondReward},
                                                               {"currency_type", "diamond"},
                                                               {"currency_reason", "商城钻石收入"}});
        } else {
            if (from && hub->CoinsUI) hub->CreateCoinEffect(from, hub->CoinsUI->transform());
            hub->UpdateCoinsUI(config->ad_goldReward, true);
            FEventSDK::LogEvent("currency_in", EventProperties{{"currency_num", config->ad_goldReward},
                                                               {"currency_type", "coins"},
                                                               {"currency_reason", "商城金币收入"}});
        }
        GarageUi::Save();
        FEventSDK::LogADCompletedEvent(label);
        if (!page) return;
        GarageUi::Show(page->CoinLackPanel.get(), false);
        GarageUi::Show(page->transform(), "CoinLackMask", false);
        page->RefreshHintBikeList();
    });
}

// ---------------------------------------------------------------- shortcuts

void CarportUI::OnJumpSignBtn() {
    if (EventManager* events = EventManager::Instance.get().get()) events->UIOpenPopBox.Invoke(EnumPopBoxType::sign);
}

void CarportUI::OnJumpActivityBtn() {
    UIManager* hub = UIManager::Instance();
    if (!hub || !itemEntity) return;
    if (itemEntity->itemRewardType == itemRewardType::fa_activity) hub->OnFestivaIActivityPush();
    else if (itemEntity->itemRewardType == itemRewardType::d_activity) hub->OnDiscountActivePush(true);
}

}  // namespace zandrove
