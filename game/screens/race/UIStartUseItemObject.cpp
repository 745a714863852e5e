/*
 * Runs one prop slot from its reset to the player's choice. ResetInfo copies the item row and
 * picks the look from the held count, and each look installs the click handler that fits it. An
 * earned ad or a purchase adds the prop, refreshes the whole list and then goes through Selected,
 * the same step as a tap on an owned prop. Selected writes the id to the race record and turns on
 * the player's effect. Managers are looked up at each use and checked, since a slot can outlive or
 * precede them.
 */
#include "game/screens/race/UIStartUseItemObject.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/race/GameManager.h"
#include "game/race/PlayerController.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/race/UIStartUseItemList.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"
#include "game/types/CompetitionRecord.h"

namespace zandrove {

namespace {

constexpr const char* kAdLabel = "useItem";

CompetitionRecord* Record() {
    GameManager* session = GameManager::instance.get().get();
    return session ? session->CompeRecord.get() : nullptr;
}

MorvaneSDK* Analytics() { return MorvaneSDK::Instance.get().get(); }

std::string AdType(int itemID) { return "GetInGameItem_Start" + std::to_string(itemID); }

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// A missing entry and missing game data both count as 0, which puts the slot in its ad state.
int HeldCount(int itemID) {
    const GameData* data = GameData::Instance();
    const int* held = data ? data->HaveCarports.Find(itemID) : nullptr;
    return held ? *held : 0;
}

}  // namespace

// Going from 0 to 1 held swaps RequestAd for Selected; without the removal one tap would run both.
void UIStartUseItemObject::SetHandler(void (UIStartUseItemObject::*handler)()) {
    if (!self) return;
    self->onClick.RemoveAllListeners();
    self->onClick.AddListener(this, handler);
}

void UIStartUseItemObject::ResetInfo(const ItemEntity& row) {
    // Kept as a copy, so the id, name and price stay usable for the taps and reports that follow.
    item = row;
    isShowAD = false;
    // Must precede ShowCountState, which chooses the state from this field.
    count = HeldCount(item.itemID);
    gameObject()->SetActive(true);
    if (GameData* data = GameData::Instance(); icon && data) icon->SetSprite(data->GetBikeRiderIconById(item.itemID));
    Show(selectedBG, false);
    isSelected = false;
    if (useFX) {
        // Transparent but active, ready for Selected to fade it in.
        useFX->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
        useFX->gameObject()->SetActive(true);
    }
    if (itemName) itemName->SetTerm(item.itemName);
    if (UIManager* hub = UIManager::Instance()) hub->Flash(bgLight.get(), showItemloops, showfadeTime, 0.0f, 0.0f);
    ShowCountState();
}

// Example: an entry of 0 shows the ad mark, an entry of 3 shows "x3" and a tap then chooses the
// prop.
void UIStartUseItemObject::ShowCountState() {
    if (count <= 0)
        ShowADGet();
    else
        ShowInfo();
}

void UIStartUseItemObject::ShowInfo() {
    Show(ad, false);
    Show(diamond, false);
    if (numText) {
        numText->gameObject()->SetActive(true);
        numText->SetText("x" + std::to_string(count));
    }
    SetHandler(&UIStartUseItemObject::Selected);
}

// Also reports the ad as exposed, so this is more than a change of look: each call sends the
// reports again.
void UIStartUseItemObject::ShowADGet() {
    if (numText) numText->gameObject()->SetActive(false);
    Show(diamond, false);
    Show(ad, true);
    isShowAD = true;
    if (MorvaneSDK* sdk = Analytics()) sdk->AdButtonExpose("关卡", "赛道道具使用", "道具", item.itemName, "1");
    FEventSDK::LogADExposeEvent(AdType(item.itemID));
    SetHandler(&UIStartUseItemObject::RequestAd);
}

void UIStartUseItemObject::ShowDiamondBtn() {
    Show(ad, false);
    if (numText) numText->gameObject()->SetActive(false);
    Show(diamond, true);
    if (diamondNumText) {
        diamondNumText->SetText(std::to_string(static_cast<int>(item.itemBuyPrice)));
        diamondNumText->SetColor(engine::Color::white());
    }
    // From here a tap buys, and a successful purchase also chooses the prop.
    SetHandler(&UIStartUseItemObject::BuyItem);
    if (self) self->SetInteractable(true);
}

void UIStartUseItemObject::RequestAd() {
    FEventSDK::LogClickEvent(AdType(item.itemID));
    FEventSDK::LogADEvent(AdType(item.itemID));
    if (MorvaneSDK* sdk = Analytics()) sdk->AdButtonClick("关卡", "赛道道具使用", "道具", item.itemName, "1");
    // Nothing ready means no outcome ever comes on some channels: ask only when a video is ready,
    // so the race is never left waiting.
    UIManager* hub = UIManager::Instance();
    const SDKTool* tool = SDKTool::Instance.get().get();
    const bool ready = tool && tool->IsRewardedVideoAvailable;
    // The guided slot ends the guide whatever its state: on the bar time was frozen for this tap,
    // and the popup's guide covers its start button, so without a video the popup would never go.
    if (hub && hub->FunctionGuidePanel && (hub->IsUseItemUIUseRun() || !ready)) hub->CheckGuide();
    if (!ready) {
        engine::Debug::Log("Start item " + std::to_string(item.itemID) + ": no rewarded video ready");
        return;
    }
    // The hub gets the pause only once a video is known to be ready; OnAdResult undoes it under
    // the same run-mode condition.
    if (hub && hub->IsUseItemUIUseRun()) hub->PauseStartUseItemBecauseLookAD(item);
    // The callback holds refs and a plain id instead of this, because the outcome can come after
    // the slot is destroyed.
    engine::Ref<UIStartUseItemObject> slot(this);
    engine::Ref<UIStartUseItemList> list = parentList;
    const int id = item.itemID;
    SDKTool::rewardVideo(kAdLabel, [slot, list, id](bool earned) { OnAdResult(slot, list, id, earned); });
}

void UIStartUseItemObject::OnAdResult(engine::Ref<UIStartUseItemObject> slot, engine::Ref<UIStartUseItemList> list,
                                      int itemID, bool earned) {
    UIManager* hub = UIManager::Instance();
    // Resuming comes before the earned test, so a video that was closed early also lets the race
    // go on.
    if (hub && hub->IsUseItemUIUseRun()) hub->RestartFromStartUseItemBecauseLookAD();
    if (!earned) return;
    if (CompetitionRecord* record = Record()) ++record->video_cnt;
    if (ItemManager* items = ItemManager::instance.get().get()) items->AddItem(itemID, 1);
    // The name is looked up again by id because the slot, with its own copy of the row, may no
    // longer exist.
    const ItemEntity* row = ItemManager::instance.get() ? ItemManager::instance.get()->GetItemById(itemID) : nullptr;
    if (MorvaneSDK* sdk = Analytics())
        sdk->ItemsObtainEvent("关卡", "开局前_道具购买", "ad", "1", itemID, row ? row->itemName : "", 1);
    if (!slot) {
        engine::Debug::Log("Start item " + std::to_string(itemID) + " earned after its slot went: added, not chosen");
        return;
    }
    // Refresh, then choose. The refresh sees the added prop and ShowInfo takes the ad mark away;
    // in the other order the slot would already be selected, the refresh would skip it and the
    // mark would stay.
    if (list) list->RefreshByADOrBuy();
    slot->Selected();
    FEventSDK::LogADCompletedEvent(AdType(itemID));
}

void UIStartUseItemObject::BuyItem() {
    GameData* data = GameData::Instance();
    UIManager* hub = UIManager::Instance();
    const int price = static_cast<int>(item.itemBuyPrice);
    // Checked before anything is spent, as the hub carries out the deduction.
    if (!data || !hub) return;
    // An exact match is enough: 30 diamonds buy at a price of 30, 29 do not.
    if (data->Diamond < price) {
        engine::Debug::Log("Start item " + std::to_string(item.itemID) + ": " + std::to_string(data->Diamond) +
                           " diamonds, the price is " + std::to_string(price) + "; nothing bought");
        return;
    }
    hub->UpdateDiamondUI(-price);
    if (ItemManager* items = ItemManager::instance.get().get()) items->AddItem(item.itemID, 1);
    const std::string priceText = std::to_string(item.itemBuyPrice);
    if (MorvaneSDK* sdk = Analytics()) {
        const std::string id = std::to_string(item.itemID);
        sdk->currencyConsumeEvent("赛道", "比赛中_道具购买", "diamond", id, item.itemName, "道具", "1", priceText,
                                  priceText);
        sdk->ItemsObtainEvent("关卡", "开局前_道具购买", "diamond", priceText, item.itemID, item.itemName, 1);
    }
    // As after an ad, the refresh must run before Selected, so that ShowInfo can hide the price.
    if (parentList) parentList->RefreshByADOrBuy();
    Selected();
}

void UIStartUseItemObject::Selected() {
    // One choice per showing: a second tap would record the id again and take a second prop.
    if (isSelected) return;
    // The slot's parent is the row, so this stops the layout for all its slots; the popup's
    // OnEnable switches it back on.
    if (engine::Transform* parent = transform()->parent())
        if (auto* layout = parent->gameObject()->GetComponent<engine::HorizontalLayoutGroup>()) layout->SetEnabled(false);
    if (useFX) {
        // The second fade is delayed by the length of the first, so they follow each other: with
        // the defaults, 0.5 s up and then 0.5 s down.
        engine::Tweens::Fade(useFX.get(), 1.0f, showItemUseLightFadeInTime * 0.5f);
        engine::Tweens::Fade(useFX.get(), 0.0f, showItemUseLightFadeOutTime * 0.5f)
            .SetDelay(showItemUseLightFadeInTime * 0.5f);
    }
    if (numText) numText->gameObject()->SetActive(false);
    Show(selectedBG, true);
    // Set before SwitchFX, which reads it to decide between showing and hiding.
    isSelected = true;
    if (CompetitionRecord* record = Record()) record->selectUseItem.push_back(item.itemID);
    SwitchFX();
    if (UIManager* hub = UIManager::Instance()) {
        hub->CheckGuide();
        hub->PlaySound(hub->GetStartItemSound);
    }
}

// Only these three props have an effect to switch here; others, such as "DoubleCoin", pass through
// unchanged.
void UIStartUseItemObject::SwitchFX() {
    PlayerController* player = PlayerController::instance.get().get();
    if (!player) return;
    const std::string& name = item.itemName;
    if (name == "Magnet") isSelected ? player->ShowMagnetFX() : player->HideMagnetFX();
    if (name == "Shield") isSelected ? player->ShowShiedFX() : player->HideShiedFX();
    if (name == "Oil") isSelected ? player->ShowOilFX() : player->HideOilFX();
}

void UIStartUseItemObject::RefreshByADOrBuy() {
    count = HeldCount(item.itemID);
    // A chosen slot takes the new count but keeps its look: ShowCountState would bring back the
    // number, or at 0 the ad mark and its handler.
    if (!isSelected) ShowCountState();
}

}  // namespace zandrove
