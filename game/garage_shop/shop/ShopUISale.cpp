// The limited-time sale of the trial skin: the shop's top section while now < BuySkinEDate. The
// skin stands on the page's 3D stage; one button buys it for diamonds or for a rewarded ad, as the
// skin's trial row says. The diamond button follows the balance, and the balance is tested again at
// the tap: other sections spend diamonds while the page is open.

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/core/Utility.h"
#include "game/garage_shop/shop/ShopUI.h"
#include "game/race/TrackMarkers.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"
#include "game/garage_shop/shop/ShopWidgets.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

namespace {





// Sets the layer on the object itself and then recurses through its children, so a model built
// from nested parts moves to the new layer as a whole. A null transform or a negative layer
// changes nothing.
void SetLayerDeep(engine::Transform* t, int layer) {
    if (!t || layer < 0) return;
    t->gameObject()->SetLayer(layer);
    for (int i = 0; i < t->childCount(); ++i) SetLayerDeep(t->GetChild(i), layer);
}

// Tries the crown directly under the rider's DeathDetector first, then directly under the rider's
// root. A null rider, or one without a crown, passes through untouched.
void HideCrown(engine::GameObject* rider) {
    auto* detector = rider ? rider->GetComponentInChildren<DeathDetector>(true) : nullptr;
    engine::Transform* crown = detector ? detector->transform()->Find("Crown_mesh_001") : nullptr;
    if (!crown && rider) crown = rider->transform()->Find("Crown_mesh_001");
    if (crown) crown->gameObject()->SetActive(false);
}


const TrySkinEntity* SaleRow(const GameData& data) { return data.GetTrySkinByItemID(data.CurrentTrySkinId); }

// The comparison is strict: at the very second of BuySkinEDate the sale is already closed.
// GrantSaleSkin relies on this when it writes 0 to the date to shut the window at once.
bool SaleOpen(const GameData& data) { return Utility::GetNowTime() < data.BuySkinEDate; }

bool Owns(const GameData& data, int itemId) {
    return std::find(data.HaveSkinList.begin(), data.HaveSkinList.end(), itemId) != data.HaveSkinList.end();
}

}  // namespace

// Fills the section from two rows found by the same CurrentTrySkinId: the trial row gives the
// price and the way to pay, the item row gives the name, type, quality and model. If either row or
// the section itself is missing, the section is hidden and no model, event or timer is started.
void ShopUI::SetUpSale() {
    GameData* data = GameData::Instance();
    engine::Transform* sale = LimitedTimeReward.get();
    const TrySkinEntity* row = data ? SaleRow(*data) : nullptr;
    ItemEntity* item = data ? data->GetItemById(data->CurrentTrySkinId) : nullptr;
    if (!sale || !row || !item) {
        engine::Debug::LogWarning("ShopUI: the sale's skin " + std::to_string(data ? data->CurrentTrySkinId : 0) +
                                  " has no trial or item row; the sale is not shown");
        SetShown("LimitedTimeReward", false);
        return;
    }
    FEventSDK::LogADExposeEvent("BuyTrySkin");
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
        sdk->AdButtonExpose("商城", "永久皮肤限时售卖", "皮肤", item->itemName, "1");
    Show3dModel(*item);
    if (engine::Text* type = ShopWidgets::TextOf(sale, "TitlePanel/TypeText")) type->SetText(ShopWidgets::Term(world(), item->itemType) + ":");
    if (engine::Text* name = ShopWidgets::TextOf(sale, "TitlePanel/SkinNameText")) name->SetText(ShopWidgets::Term(world(), item->itemName));
    const int quality = ToInt(item->itemQuality);
    // The range 0 to 3 matches the four terms in QualityTerm; outside it the label keeps its built
    // text. The badge colour below has its own bound, because QualityColors may hold a different
    // number of entries.
    if (engine::Text* label = ShopWidgets::TextOf(sale, "Quality/QualityText"); label && quality >= 0 && quality < 4)
        label->SetText(ShopWidgets::Term(world(), ShopWidgets::QualityTerm(quality)));
    if (engine::Transform* badge = sale->Find("Quality"))
        if (auto* image = badge->gameObject()->GetComponent<engine::Image>();
            image && quality >= 0 && static_cast<size_t>(quality) < data->QualityColors.size())
            image->SetColor(data->QualityColors[static_cast<size_t>(quality)]);
    // A reward type other than diamond counts as an ad sale, so one of the two buttons is shown
    // and the other hidden. The same flag picks the button that pulses below.
    const bool diamonds = row->itemRewardType == itemRewardType::diamond;
    ShopWidgets::Show(sale, "DBuySkinBtn", diamonds);
    ShopWidgets::Show(sale, "AdBuySkinBtn", !diamonds);
    if (engine::Text* price = ShopWidgets::TextOf(sale, "DBuySkinBtn/PriceText")) price->SetText(std::to_string(row->itemBuyPrice));
    RefreshSaleBtn();
    if (UIManager* hub = UIManager::Instance())
        hub->UIScaleCycle(sale->Find(diamonds ? "DBuySkinBtn" : "AdBuySkinBtn"), 0.0f);
    // The guide's first step is logged here and its mask follows 0.1 s later. BuySkinCountdown and
    // OnBuySkinBtn later test whether that mask is up before they end the step.
    if (data->IsFirstResult == 1) {
        FEventSDK::LogGuidanceEvent("shipBuySkin");
        Invoke("DelayLayoutLimitedMask", 0.1f);
    }
    // The first tick comes without delay, so the label is filled at once instead of after a
    // second. The string has to match the one given to CancelInvoke in BuySkinCountdown and
    // BuySkinsucceed, or the timer would go on after the sale is over.
    InvokeRepeating("BuySkinCountdown", 0.0f, 1.0f);
}

// Reads the balance and price afresh, so it can be called whenever diamonds change. A balance
// equal to the price is enough: at a price of 300, 300 diamonds enable the button and 299 disable
// it.
void ShopUI::RefreshSaleBtn() {
    const GameData* data = GameData::Instance();
    engine::Transform* sale = LimitedTimeReward.get();
    const TrySkinEntity* row = data ? SaleRow(*data) : nullptr;
    engine::Transform* buy = sale ? sale->Find("DBuySkinBtn") : nullptr;
    if (!row || !buy) return;
    if (auto* button = buy->gameObject()->GetComponent<engine::Button>())
        button->SetInteractable(data->Diamond >= row->itemBuyPrice);
}

// Spawns the item under the stage, adds the player's own bike or rider where the item needs one
// beside it, then poses everything by type. The spawned objects are kept in model, currenBikeModle
// and currenRiderModle, from which DestroyModel later removes them.
void ShopUI::Show3dModel(const ItemEntity& item) {
    GameData* data = GameData::Instance();
    engine::Transform* stage = ShowModel.get();
    if (!data || !stage) return;
    stage->gameObject()->SetActive(true);
    const std::string& type = item.itemType;
    // An unknown type leaves with the stage switched on but nothing spawned on it.
    if (type != "bike" && type != "rider" && type != "mark" && type != "turbo" && type != "action") return;
    auto make = [stage](const engine::TemplatePtr& source) -> engine::GameObject* {
        return source ? engine::Instantiate(*source, stage) : nullptr;
    };
    // A turbo is loaded by its model name and an action has no model of its own, so its source is
    // null and the current rider performs it instead. The other types are looked up by item id.
    engine::TemplatePtr source = type == "turbo" ? engine::Resources::Load<engine::Template>("Turbo/" + item.itemModel1)
                                 : type == "action" ? nullptr
                                                    : data->GetBikeRiderModelById(item.itemID);
    if (engine::GameObject* made = make(source)) model = engine::Ref<engine::GameObject>(made);
    engine::Camera* camera = PlayerCamera.get();
    // Called for marks, turbos and actions; for a bike or a rider the camera keeps the view it
    // already has.
    auto view = [camera](float fov, engine::Vector3 at) {
        if (!camera) return;
        camera->SetFieldOfView(fov);
        camera->transform()->SetLocalPosition(at);
    };
    // The bike in use is spawned in either case. The rider in use is added for an action, which
    // needs someone to perform it.
    auto companions = [&](bool rider) {
        if (engine::GameObject* bike = make(data->GetBikeRiderModelById(data->CurrentUseBikeId)))
            currenBikeModle = engine::Ref<engine::GameObject>(bike);
        if (!rider) return;
        if (engine::GameObject* worn = make(data->GetBikeRiderModelById(data->CurrentUseRiderId)))
            currenRiderModle = engine::Ref<engine::GameObject>(worn);
    };
    if (type == "bike") {
        ShopWidgets::Pose(model.get(), {0, 0.2f, 0.3f}, {0, 210, 0});
    } else if (type == "rider") {
        ShopWidgets::Pose(model.get(), {0, 0, 0.4f}, {0, 180, 0});
        HideCrown(model.get());
        if (auto* animator = model ? model->GetComponentInChildren<engine::Animator>() : nullptr)
            animator->Play("Shop_waveHands_001");
    } else if (type == "mark" || type == "turbo") {
        companions(false);
        ShopWidgets::Pose(currenBikeModle.get(), {0.7545f, 0.269f, 0.23f}, {0, 66, 0});
        if (type == "mark") {
            ShopWidgets::Pose(model.get(), {-0.006f, 0.294f, -0.148f}, {0, 66, 0});
            view(100, {0, 0.9f, -1.1f});
        } else {
            ShopWidgets::Pose(model.get(), {0, 0, 0}, {0, -114, 0});
            // The turbo is moved to the world position of the bike's RoundGas point, so the bike
            // has to be posed before this runs. Without that point the turbo stays at the stage's
            // origin, where the line above put it.
            engine::Transform* gas = currenBikeModle ? currenBikeModle->transform()->Find("RoundGas") : nullptr;
            if (model && gas) model->transform()->SetPosition(gas->position());
            view(100, {-0.069f, 1.025f, -1.106f});
        }
    } else {
        companions(true);
        ShopWidgets::Pose(currenBikeModle.get(), {0.277f, -0.43f, 0.456f}, {-17.383f, 143, -0.781f});
        ShopWidgets::Pose(currenRiderModle.get(), {0.16f, -0.53f, 0.65f}, {-1.5f, 143, 0});
        HideCrown(currenRiderModle.get());
        // The driving state is started first and the action's trigger, named by the item's
        // itemModel, is set after it.
        if (auto* animator = currenRiderModle ? currenRiderModle->GetComponentInChildren<engine::Animator>() : nullptr) {
            animator->Play("Drive_001");
            animator->SetTrigger(item.itemModel);
        }
        view(80, {0, 0.88f, -1.4f});
    }
    // Done last, when everything has been spawned, so that companions change layer together with
    // the item. Slots left empty for this type are skipped.
    const int layer = engine::LayerMask::NameToLayer("rawImage");
    for (engine::GameObject* go : {model.get(), currenBikeModle.get(), currenRiderModle.get()})
        if (go) SetLayerDeep(go->transform(), layer);
}

// Empties each reference after destroying its object, so a second call finds nothing to do. The
// countdown calls this when the sale ends, and OnGetSkinRewardsBtn after a purchase.
void ShopUI::DestroyModel() {
    for (engine::Ref<engine::GameObject>* go : {&model, &currenBikeModle, &currenRiderModle}) {
        if (*go) world().Destroy(go->get());
        *go = {};
    }
}

// Runs each second while the sale is shown and takes the section down when the time is up. The
// remaining time is clamped at 0, and 754 seconds give the label 12 and 34.
void ShopUI::BuySkinCountdown() {
    const GameData* data = GameData::Instance();
    if (!data) return;
    const int64_t left = std::max<int64_t>(0, data->BuySkinEDate - Utility::GetNowTime());
    if (engine::Text* label = limitedCountdownText.get())
        label->SetText(engine::Format(ShopWidgets::Term(world(), "shop_refreshTip2"), (left / 60) % 60, left % 60));
    // Owning the skin ends the sale as well, even with time left.
    if (left > 0 && !Owns(*data, data->CurrentTrySkinId)) return;
    DestroyModel();
    SetShown("LimitedTimeReward", false);
    ContentReset();
    MoveContentTo(0.0f, 0.1f);
    CancelInvoke("BuySkinCountdown");
    // If the guide is pointing at the sale when it vanishes, its step is ended and the guide moves
    // on, so that it does not wait on a hidden section.
    if (engine::Transform* mask = PageChild("LimitedMask"); mask && mask->gameObject()->activeSelf()) {
        EndLimitedGuideBtn();
        IsShopNextGuide();
    }
}

// Type 0 pays with diamonds and any other value starts a rewarded ad. Diamonds complete the
// purchase before this returns; the ad completes it in its callback.
void ShopUI::OnBuySkinBtn(int type) {
    GameData* data = GameData::Instance();
    const TrySkinEntity* row = data ? SaleRow(*data) : nullptr;
    const ItemEntity* item = data ? data->GetItemById(data->CurrentTrySkinId) : nullptr;
    if (!row || !item) return;
    const int itemId = item->itemID;
    if (type == 0) {
        if (data->Diamond < row->itemBuyPrice) {
            engine::Debug::Log("ShopUI: " + std::to_string(data->Diamond) + " diamonds do not buy the skin " +
                               std::to_string(itemId) + " at " + std::to_string(row->itemBuyPrice));
            // Greys out the button, which was still enabled for an older balance.
            RefreshSaleBtn();
            return;
        }
        if (UIManager* hub = UIManager::Instance()) hub->UpdateDiamondUI(-row->itemBuyPrice);
    } else {
        FEventSDK::LogADEvent("BuyTrySkin", std::to_string(itemId));
        if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
            sdk->AdButtonClick("商城", "永久皮肤限时售卖", "皮肤", item->itemName, "1");
        // The page may be gone when the ad ends, so the callback holds a reference it can test,
        // plus the id by value. With the page alive the purchase finishes through BuySkinsucceed;
        // without it the skin is granted directly and only the log tells of it. An ad that was not
        // earned leaves the sale open.
        engine::Ref<ShopUI> self(this);
        SDKTool::rewardVideo("shopSkin", [self, itemId](bool earned) {
            if (!earned) return;
            FEventSDK::LogADCompletedEvent("BuyTrySkin", std::to_string(itemId));
            if (ShopUI* page = self.get()) return page->BuySkinsucceed();
            if (GrantSaleSkin(itemId))
                engine::Debug::Log("ShopUI: the shop closed during the sale's ad; skin " + std::to_string(itemId) +
                                   " is granted without the page");
            else
                engine::Debug::Log("ShopUI: the sale's ad ended after its window; skin " + std::to_string(itemId) +
                                   " is not granted");
        });
    }
    // For an ad this happens at the tap, whether or not the ad is then earned.
    if (engine::Transform* mask = PageChild("LimitedMask"); mask && mask->gameObject()->activeSelf())
        EndLimitedGuideBtn();
    if (type == 0) BuySkinsucceed();
}

// Uses no page state, so the ad callback can call it after the shop has closed. It refuses when
// the window is shut or the skin is already owned. Since it sets the date to 0 itself, a second
// call for the same sale returns false.
bool ShopUI::GrantSaleSkin(int itemId) {
    GameData* data = GameData::Instance();
    if (!data || !SaleOpen(*data) || Owns(*data, itemId)) return false;
    data->BuySkinEDate = 0;
    platform::PlayerPrefs::SetInt("BuySkinEDate", 0);
    if (ItemManager* items = ItemManager::instance.get().get()) items->addSkinAndUse(itemId, false);
    data->IsCanCurrentTrySkinId = 0;
    data->CurrentTrySkinId = 0;
    // The save comes after the date, the skin and both trial ids are changed, so that one save
    // carries them together.
    data->IsSaveData = true;
    data->SaveData();
    return true;
}

// Hides the section, grants the skin and opens the reward panel. The 3D model stays on the stage
// until the player confirms in OnGetSkinRewardsBtn.
void ShopUI::BuySkinsucceed() {
    GameData* data = GameData::Instance();
    const ItemEntity* item = data ? data->GetItemById(data->CurrentTrySkinId) : nullptr;
    // Copied before the grant, which clears CurrentTrySkinId.
    const std::string name = item ? item->itemName : std::string();
    SetShown("LimitedTimeReward", false);
    ContentReset();
    FEventSDK::LogGuidanceEvent("Buy");
    // Stopped before the grant sets the date to 0. A later tick would read 0 seconds left, take
    // the closing path and destroy the model while the reward panel is open.
    CancelInvoke("BuySkinCountdown");
    // The window is open while the page shows the sale; the grant clears it and the trial marks.
    if (!item || !GrantSaleSkin(item->itemID)) {
        engine::Debug::LogWarning("ShopUI: the sale closed before the purchase completed; nothing granted");
        return;
    }
    engine::Transform* panel = PageChild("GetSkinRewards");
    if (!panel) return;
    panel->gameObject()->SetActive(true);
    if (engine::Transform* rewards = panel->Find("Rewards")) {
        rewards->SetLocalScale(engine::Vector3::zero());
        engine::Tweens::Scale(rewards, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
    }
    if (engine::Text* label = ShopWidgets::TextOf(panel, "Rewards/NameText")) label->SetText(ShopWidgets::Term(world(), name));
}

// Confirms the reward: moves the guide on, then destroys the panel instead of hiding it, together
// with the models BuySkinsucceed left standing.
void ShopUI::OnGetSkinRewardsBtn() {
    IsShopNextGuide();
    if (engine::Transform* panel = PageChild("GetSkinRewards")) world().Destroy(panel->gameObject());
    DestroyModel();
}

}  // namespace zandrove
