// The garage's tabs, the selection of a tile, the new-item dots, the opening tab and page, and the
// first-visit guide.

#include <algorithm>
#include <string>

#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/race/GameManager.h"
#include "game/race/GameSysManager.h"
#include "game/garage_shop/garage/CameraChangeMoving.h"
#include "game/garage_shop/garage/CarportUI.h"
#include "game/garage_shop/garage/GarageUi.h"
#include "game/garage_shop/garage/ShopSkinTest.h"
#include "game/garage_shop/garage/SuitObject.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

using engine::GameObject;

namespace {

// Both tables are indexed by tab number: 0 bike, 1 rider, 2 mark, 3 turbo, 4 action, 5 prop. Their
// order must match kTypes, MoveCameraTo and the switches on the tab below.
constexpr const char* kTabButtons[CarportUI::kTabs] = {"SelectBikeBtn", "SelectRiderBtn", "SelectMarkBtn",
                                                       "SelectTurboBtn", "SelectActionBtn", "SelectPropBtn"};
constexpr const char* kTabClicks[CarportUI::kTabs] = {"selectBike", "selectRider", "selectMark",
                                                      "selectTurbo", "selectAction", "selectProp"};

bool InList(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

void TabLook(engine::Transform* bar, int tab, bool active) {
    const std::string button = kTabButtons[tab];
    GarageUi::SetColor(bar, button, active ? GarageUi::Rgb(255, 255, 255) : GarageUi::Rgb(220, 220, 220));
    GarageUi::SetColor(bar, button + "/icon", active ? GarageUi::Rgb(14, 176, 255) : GarageUi::Rgb(83, 83, 83));
}

}  // namespace

// An item counts as new until 1 is stored under its key. OnItemSkin does that for one tapped tile,
// setItemTips for a whole tab.
bool CarportUI::IsNew(int id) { return platform::PlayerPrefs::GetInt("item_tips" + std::to_string(id)) == 0; }

void CarportUI::HideButtons() {
    for (const char* button : {"UseBtn", "GoToGetBtn", "GameStartBtn"})
        GarageUi::Show(Btns ? Btns->transform() : nullptr, button, false);
}

void CarportUI::OnClickVibration() {
    if (GameManager* session = GameManager::instance.get().get()) session->ShortVibration();
}

// A quality with no entry in QualityColors leaves the previous colour on the panel, while its term
// falls back to "item".
void CarportUI::ShowTitle(int id) {
    GameData* data = GameData::Instance();
    const ItemEntity* row = data ? data->GetItemById(id) : nullptr;
    if (!row) {
        engine::Debug::LogWarning("CarportUI: no item row for the title item " + std::to_string(id));
        return;
    }
    engine::Transform* t = transform();
    GarageUi::SetTerm(t, "TitlePanel/SkinNameText", row->itemName);
    const int quality = static_cast<int>(row->itemQuality);
    GarageUi::SetTerm(t, "TitlePanel/Quality/QualityText", GarageUi::QualityTerm(quality));
    if (quality >= 0 && quality < static_cast<int>(data->QualityColors.size()))
        GarageUi::SetColor(t, "TitlePanel/Quality", data->QualityColors[static_cast<size_t>(quality)]);
}

// Takes a tab number; everything outside 0 to 4 gets the item view.
void CarportUI::MoveCameraTo(int tab) {
    CameraChangeMoving* rig = cameraRig.get();
    if (!rig) return;
    switch (tab) {
        case 0: rig->CameraMoving_Bike(); break;
        case 1: rig->CameraMoving_Rider(); break;
        case 2: rig->CameraMoving_TyreFX(); break;
        case 3: rig->CameraMoving_TurboFX(); break;
        case 4: rig->CameraMoving_Action(); break;
        default: rig->CameraMoving_Item(); break;
    }
}

// Resets all tabs first, then opens one: panel, suit details, camera, title and dots.
// currSelectType keeps the old tab until near the end, so the steps before that can tell a real
// change from a second tap on the same tab.
void CarportUI::OnSelectBtnState(int selectType) {
    GameData* data = GameData::Instance();
    if (!data || selectType < 0 || selectType >= kTabs) return;
    engine::Transform* bar = BottomPanel ? BottomPanel->transform() : nullptr;
    for (int tab = 0; tab < kTabs; ++tab) {
        TabLook(bar, tab, false);
        GarageUi::Show(Panel(tab), false);
    }
    GarageUi::Show(PropDesc.get(), false);
    OnClickVibration();
    GarageUi::Show(Btns ? Btns->gameObject() : nullptr, true);

    const int previous = currSelectType;
    static constexpr const char* kTypes[] = {"bike", "rider", "mark", "turbo", "action"};
    int titleItem = 0;
    SuitObject* suit = SuitInfo.get();
    if (selectType == 5) {
        // Reports one ad-button exposure for each held prop whose price is above the player's
        // diamonds. With 50 diamonds a prop priced 60 is reported and one priced 50 is not.
        if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
            for (const auto& [id, count] : data->HaveCarports)
                if (const ItemEntity* row = data->GetItemById(id); row && row->itemBuyPrice > static_cast<float>(data->Diamond))
                    sdk->AdButtonExpose("车库", "道具页签", "道具", row->itemName, "1");
        // The first prop is selected as if tapped, but with isRefresh false. The button group
        // shown above is hidden again afterwards, since props use the description panel instead.
        auto tile = ItemObjList.find(fistItemId);
        if (tile == ItemObjList.end() || !tile->second)
            engine::Debug::LogWarning("CarportUI: the first prop " + std::to_string(fistItemId) + " has no tile");
        else
            OnItemSkin(tile->second.get(), fistItemId, false);
        GarageUi::Show(PropDesc.get(), true);
        GarageUi::Show(Panel(5), true);
        GarageUi::Show(Btns ? Btns->gameObject() : nullptr, false);
        titleItem = fistItemId;
        // Comes after OnItemSkin, which has just passed the prop's row to the suit; this call then
        // gives it the bike in use.
        if (suit) suit->OnShopSelectChange(ItemType::bike, data->CurrentUseBikeId);
    } else {
        GarageUi::Show(Panel(selectType), true);
        // Marks the tab's items as seen before the dots are recomputed below. content still points
        // to the previous strip here, so a page_ worked out during this call is discarded by
        // RefreshHintBikeList.
        setItemTips(kTypes[selectType]);
        switch (selectType) {
            case 0:
                if (suit) suit->OnShopSelectChange(ItemType::bike, data->CurrentUseBikeId);
                titleItem = data->CurrentUseBikeId;
                break;
            case 1:
                if (suit) suit->OnShopSelectChange(ItemType::rider, data->CurrentUseRiderId);
                titleItem = data->CurrentUseRiderId;
                break;
            case 2:
                if (suit) suit->OnShopSelectChange(ItemType::mark, data->CurrentUseMarkId);
                GarageUi::Show(currenMarkModle.get(), true);
                titleItem = data->CurrentUseMarkId;
                break;
            case 3:
                if (suit) suit->OnShopSelectChange(ItemType::turbo, data->CurrentUseTurboId);
                // Needed when coming from another tab, because choosing an action hides the turbo
                // and SetTurboTransform shows it again.
                if (previous != 3) SetTurboTransform();
                titleItem = data->CurrentUseTurboId;
                break;
            case 4:
                if (suit) suit->OnShopSelectChange(ItemType::bike, data->CurrentUseBikeId);
                if (GameObject* rider = currenRiderModle.get()) {
                    // The driving state is started first, then the trigger named by the action's
                    // itemModel is set on the same animator.
                    PlayRider(rider, "Drive_001");
                    if (const ItemEntity* action = data->GetItemById(selectitemActionId)) TriggerRider(rider, action->itemModel);
                }
                titleItem = data->CurrentUseActionId;
                break;
        }
    }
    // Must be set before RefreshHintBikeList, which only takes a page number from tiles whose
    // strip is the current content.
    content = engine::Ref<engine::RectTransform>(Strip(selectType));
    TabLook(bar, selectType, true);
    FEventSDK::LogClickEvent(kTabClicks[selectType]);
    // isDefaultMove suppresses a single camera move to the rider and is then cleared. The rider
    // and weapon are placed again on every opening of this tab, even if it was already open.
    if (selectType == 1) {
        if (!isDefaultMove && previous != 1) MoveCameraTo(1);
        isDefaultMove = false;
        SetRiderTransform();
    } else if (previous != selectType) {
        MoveCameraTo(selectType);
    }
    ShowTitle(titleItem);
    currSelectType = selectType;
    // Recomputes page_ for the strip just opened. It stays -1 when no tile qualified, and then the
    // strip is not scrolled.
    RefreshHintBikeList();
    if (data->isNoviceGuide == 0 && page_ >= 0) LoosenScroll(content.get(), true, page_);
}

// kind is a tab number. For bikes, riders, marks and turbos a missing model returns early, before
// anything is hidden, so the earlier model and selected id stay in place.
void CarportUI::SelectModel(int kind, int id) {
    GameData* data = GameData::Instance();
    auto modelOf = [&](int item) -> GameObject* {
        auto it = ItemModelList.find(item);
        return it == ItemModelList.end() ? nullptr : it->second.get();
    };
    CameraChangeMoving* rig = cameraRig.get();
    switch (kind) {
        case 0: {
            int shown = id;
            // A bike in refit use is replaced by beforUseRefitBikeId, and selectitemBikeId gets
            // the id actually shown. If 101 is tapped and beforUseRefitBikeId is 205, model 205
            // appears and OnItemSkin then titles the page with 205.
            if (data && data->IsUseRefitBike(id, beforUseRefitBikeId)) shown = beforUseRefitBikeId;
            GameObject* model = modelOf(shown);
            if (!model) {
                engine::Debug::LogWarning("CarportUI: bike " + std::to_string(shown) + " has no model");
                return;
            }
            // The old model is hidden before the new one is shown. When the same bike is picked
            // again both are one object, and the reverse order would leave it hidden.
            GarageUi::Show(currenBikeModle.get(), false);
            model->SetActive(true);
            currenBikeModle = engine::Ref<GameObject>(model);
            if (rig) rig->MotorBike = currenBikeModle;
            selectitemBikeId = shown;
            break;
        }
        case 1: {
            GameObject* model = modelOf(id);
            if (!model) {
                engine::Debug::LogWarning("CarportUI: rider " + std::to_string(id) + " has no model");
                return;
            }
            GarageUi::Show(currenRiderModle.get(), false);
            currenRiderModle = engine::Ref<GameObject>(model);
            if (rig) rig->Rider = currenRiderModle;
            selectitemRiderId = id;
            // The rider becomes visible only while its panel is open, so a rider can be selected
            // from another tab without appearing there.
            model->SetActive(Panel(1) && Panel(1)->activeSelf());
            SetRiderTransform();
            break;
        }
        case 2:
        case 3: {
            GameObject* model = modelOf(id);
            if (!model) {
                engine::Debug::LogWarning("CarportUI: item " + std::to_string(id) + " has no model");
                return;
            }
            // A reference to the member itself, so the assignment below replaces the current mark
            // or turbo. SetTurboTransform reads currenTurboModle and so has to follow that
            // assignment.
            engine::Ref<GameObject>& shown = kind == 2 ? currenMarkModle : currenTurboModle;
            GarageUi::Show(shown.get(), false);
            model->SetActive(true);
            shown = engine::Ref<GameObject>(model);
            if (kind == 2) {
                selectitemMarkId = id;
            } else {
                SetTurboTransform();
                selectitemTurboId = id;
            }
            break;
        }
        // An action has no model of its own: it is played on the current rider, with the mark and
        // turbo hidden. Their tabs show them again when opened.
        case 4:
            selectitemActionId = id;
            GarageUi::Show(currenMarkModle.get(), false);
            GarageUi::Show(currenTurboModle.get(), false);
            if (GameObject* rider = currenRiderModle.get(); rider && data) {
                rider->SetActive(true);
                PlayRider(rider, "Drive_001");
                if (const ItemEntity* action = data->GetItemById(id)) TriggerRider(rider, action->itemModel);
            }
            break;
        // Props, and any kind outside 0 to 4. Unlike the cases above, a missing model doesn't stop
        // the selection: the description and the selected id still change.
        default: {
            GameObject* model = modelOf(id);
            GarageUi::Show(currenPropModle.get(), false);
            if (data)
                if (const ItemEntity* row = data->GetItemById(id)) GarageUi::SetTerm(PropDesc ? PropDesc->transform() : nullptr, "", "info_" + row->itemName);
            GarageUi::Show(PropDesc.get(), true);
            if (model) {
                model->SetActive(true);
                currenPropModle = engine::Ref<GameObject>(model);
            }
            selectitemPropId = id;
            break;
        }
    }
}

// Selects a tile: moves the selection mark, then equips the look of an owned item or shows the
// lock on one that isn't owned. isRefresh true also lets the tap clear the tile's new-item dot.
void CarportUI::OnItemSkin(GameObject* itmeBtn, int id, bool isRefresh) {
    GameData* data = GameData::Instance();
    const ItemEntity* row = data ? data->GetItemById(id) : nullptr;
    if (!itmeBtn || !row) {
        engine::Debug::LogWarning("CarportUI: item " + std::to_string(id) + " has no tile or row; not selected");
        return;
    }
    // Drops the page's pending delayed calls, and the guide's ShowItem is one of them.
    // SetHighlightingItem must therefore run after any selection, not before it.
    CancelInvoke();
    itemEntity = row;
    // Prop tiles carry "inGame" in their name and keep the mark under "unlock"; the other tiles
    // have it directly below. The old tile is judged by its name because its row is no longer at
    // hand.
    auto marker = [](GameObject* tile) { return tile->name().find("inGame") != std::string::npos ? "unlock/Selected" : "Selected"; };
    if (GameObject* old = currenSelectItem.get()) GarageUi::Show(old->transform(), marker(old), false);
    GarageUi::Show(itmeBtn->transform(), row->itemType == "inGame" ? "unlock/Selected" : "Selected", true);
    FEventSDK::LogEvent("selectItem", "itemID", id);
    HideButtons();
    const int tab = TabOf(row->itemType);
    engine::Transform* t = itmeBtn->transform();
    // The dot must be showing for the key to be written. The key is stored before the refresh, or
    // the dot would be lit again straight away.
    if (isRefresh && tab >= 0 && tab < 5 && GarageUi::Shown(GarageUi::At(t, "icon_tips"))) {
        platform::PlayerPrefs::SetInt("item_tips" + std::to_string(id), 1);
        RefreshHintBikeList();
    }
    if (Owns(id)) {
        if (tab >= 0 && tab < 5) {
            // The old tick goes off before the new one comes on, so tapping the tile already
            // ticked leaves it ticked. Each tab remembers its own ticked tile.
            if (GameObject* old = currenGou[static_cast<size_t>(tab)].get()) GarageUi::Show(old->transform(), "Gou", false);
            GarageUi::Show(t, "Gou", true);
            currenGou[static_cast<size_t>(tab)] = engine::Ref<GameObject>(itmeBtn);
        }
        SelectModel(tab, id);
        if (tab >= 0 && tab < 5) {
            GarageUi::Show(t, "Lock", false);
            GarageUi::Show(t, "Vip_icon", IsVipSkin(id));
        }
        // For bikes SelectModel may have shown another id than the tapped one, so the title and
        // the button follow selectitemBikeId.
        const int shown = tab == 0 ? selectitemBikeId : id;
        if (UIManager* hub = UIManager::Instance()) hub->UIScalingEffect(transform()->Find("TitlePanel"), 0.0f, false);
        ShowTitle(shown);
        GarageUi::Show(Btns ? Btns->transform() : nullptr, data->IsUseTrySkin(shown) ? "GameStartBtn" : "UseBtn", true);
    } else {
        // An item that isn't owned never reaches SelectModel: the showroom keeps its models and
        // the title stays. The "GoToGetBtn" button appears only once "IsFistTryActivate" is stored
        // and the skin-trial system is open at its start stage.
        if (tab >= 0 && tab < 5 && !GarageUi::Shown(GarageUi::At(t, "Lock"))) {
            GarageUi::Show(t, "Lock", true);
            GarageUi::Show(t, "Vip_icon", IsVipSkin(id));
        }
        GameSysManager* systems = GameSysManager::instance.get().get();
        if (platform::PlayerPrefs::HasKey("IsFistTryActivate") && systems &&
            systems->CheckOpenGameSys("SkinTryUnlockLevel", GameStage::start))
            GarageUi::Show(Btns ? Btns->transform() : nullptr, "GoToGetBtn", true);
    }
    currenSelectItem = engine::Ref<GameObject>(itmeBtn);
    selectitemId = id;
    if (SuitObject* suit = SuitInfo.get()) suit->OnShopSelectChange(*row);
    const GameConfig* config = GameConfig::instance.get().get();
    // The refit button needs both a skin in HaveSkinList and a non-empty result from
    // GetRefitBascBikeID. With the switch off, neither the button nor the refit details are
    // touched here.
    if (config && config->改装开关 == 1) {
        GarageUi::Show(transform(), "RefitBtn", InList(data->HaveSkinList, id) && !GetRefitBascBikeID(id).empty());
        RefreshRefitInfo();
    }
}

// Every catalogue tile is refreshed, but only held or trial items of the given type are marked as
// seen. The key is written before the tile is refreshed, so its dot goes out in the same pass.
void CarportUI::setItemTips(std::string_view type) {
    const GameData* data = GameData::Instance();
    if (!data) return;
    for (const ItemEntity& row : ItemEntityList) {
        if ((InList(data->HaveSkinList, row.itemID) || IsTrialSkin(row.itemID)) && row.itemType == type)
            platform::PlayerPrefs::SetInt("item_tips" + std::to_string(row.itemID), 1);
        auto tile = ItemObjList.find(row.itemID);
        if (tile != ItemObjList.end() && tile->second) RefreshItemObjState(tile->second.get(), row.itemID, false);
    }
}

// page_ and the hint flags are cleared first because the pass over the tiles builds them up again;
// old values would keep dots lit for items already seen. The tab dots are drawn last, from the
// finished flags.
void CarportUI::RefreshHintBikeList() {
    page_ = -1;
    isHints.fill(false);
    for (const ItemEntity& row : ItemEntityList) {
        auto tile = ItemObjList.find(row.itemID);
        if (tile != ItemObjList.end() && tile->second) RefreshItemObjState(tile->second.get(), row.itemID, false);
    }
    ShowTabHints();
}

void CarportUI::ShowTabHints() {
    engine::Transform* bar = BottomPanel ? BottomPanel->transform() : nullptr;
    for (int tab = 0; tab < kTabs; ++tab)
        GarageUi::Show(bar, std::string(kTabButtons[tab]) + "/icon_tips", isHints[static_cast<size_t>(tab)]);
}

// Turns the tab's hint on, despite the name. For the item in LockItemId it first saves the earlier
// flag, which RefreshItemObjState puts back at the end. A type without a tab changes nothing and
// returns 0.
int CarportUI::ResetHintsState(const ItemEntity& item) {
    const int tab = TabOf(item.itemType);
    if (tab < 0) return 0;
    if (item.itemID == LockItemId) isOriginalHints = isHints[static_cast<size_t>(tab)];
    isHints[static_cast<size_t>(tab)] = true;
    return tab;
}

// Updates one tile's dot and, as a side effect, its tab's hint and the page to open. Callers run
// it over the whole catalogue, so the result depends on earlier tiles. Props are skipped and the
// last argument is ignored.
void CarportUI::RefreshItemObjState(GameObject* itemTran, int itemId, bool) {
    GameData* data = GameData::Instance();
    const ItemEntity* row = data ? data->GetItemById(itemId) : nullptr;
    if (!itemTran || !row || row->itemType == "inGame") return;
    engine::Transform* t = itemTran->transform();
    GarageUi::Show(t, "icon_tips", false);
    const bool fresh = IsNew(itemId);
    if (InList(data->HaveSkinList, itemId) || IsTrialSkin(itemId)) {
        if (fresh) ResetHintsState(*row);
        GarageUi::Show(t, "icon_tips", fresh);
    }
    const int tab = TabOf(row->itemType);
    // Clearing page_ and raising the hint makes the test below accept this tile's page even when
    // the item isn't new. OnItemSkin gets isRefresh false, so it doesn't start
    // RefreshHintBikeList, which would come back here for the same item.
    if (LockItemId == itemId) {
        page_ = -1;
        ResetHintsState(*row);
        OnItemSkin(itemTran, itemId, false);
    }
    if (tab >= 0 && tab < 5) {
        const bool sameStrip = !content || content.get() == Strip(tab);
        bool equipped = false;
        // Equipped items count only while no item is locked; otherwise they could take the page
        // away from the locked one.
        if (LockItemId == 0) {
            const int worn[] = {data->CurrentUseBikeId, data->CurrentUseRiderId, data->CurrentUseMarkId,
                                data->CurrentUseTurboId, data->CurrentUseActionId};
            equipped = worn[tab] == itemId || (tab == 0 && data->IsUseRefitBike(itemId, 0));
        }
        // The first new tile sets the page, and an equipped tile overrides it. With a new bike on
        // page 1 and the equipped one on page 2, page_ ends at 2 whichever is visited first. The
        // number is read from the name of the tile's parent.
        if (sameStrip && ((isHints[static_cast<size_t>(tab)] && page_ == -1) || equipped)) {
            tabs = tab;
            if (t->parent()) page_ = GarageUi::NumberOf(t->parent()->gameObject());
        }
    }
    // Removes the hint raised only to find the page. If the item is new, ResetHintsState has run
    // twice and the second run saved true, so the tab's dot rightly stays.
    if (LockItemId == itemId && tab >= 0) isHints[static_cast<size_t>(tab)] = isOriginalHints;
}

void CarportUI::RefreshItemObjState() {
    if (GameObject* tile = currenSelectItem.get()) RefreshItemObjState(tile, selectitemId, false);
}

// Selects an item by id as a tap would, with isRefresh true, so a visible dot is stored as seen
// and the hints are recomputed.
void CarportUI::RefreshItemUnknownBar(int id) {
    auto tile = ItemObjList.find(id);
    if (tile == ItemObjList.end() || !tile->second) {
        engine::Debug::LogWarning("CarportUI: item " + std::to_string(id) + " has no tile");
        return;
    }
    OnItemSkin(tile->second.get(), id, true);
}

// ---------------------------------------------------------------- first-visit guide

void CarportUI::ShowSkinTest() {
    GarageUi::Show(SkinTest.get(), true);
    GarageUi::Show(SkinTestMask.get(), true);
}

// The tab is opened first because its refresh can select a tile, and OnItemSkin cancels pending
// calls. The delayed ShowItem queued in the second step would be lost in the reverse order.
void CarportUI::OnSkinTestFirstStep() {
    OnSelectBtnState(0);
    SetHighlightingItem();
}

void CarportUI::SetHighlightingItem() {
    FEventSDK::LogGarageGuideEvent("clickPage");
    Invoke("ShowItem", 0.6f);
}

// Puts a copy of the highlighted tile into the guide's third step, so the player taps the copy and
// the real tile stays in its strip.
void CarportUI::ShowItem() {
    GameObject* guide = SkinTest.get();
    GameObject* tile = HighlightingItem.get();
    engine::Transform* step = guide ? guide->transform()->Find("guide3") : nullptr;
    if (!step || !tile) return;
    GameObject* copy = engine::Instantiate(tile, step);
    copy->transform()->SetAsFirstSibling();
    if (auto* rect = engine::RectTransform::Of(copy->transform())) {
        const engine::RectTransform* from = engine::RectTransform::Of(tile->transform());
        // With both anchors at the centre the size no longer stretches with the new parent, so the
        // tile's sizeDelta is copied.
        rect->SetAnchors(engine::Vector2(0.5f, 0.5f), engine::Vector2(0.5f, 0.5f));
        if (from) rect->SetSizeDelta(from->sizeDelta());
    }
    copy->transform()->SetLocalScale(engine::Vector3::one());
    // Where the tile shows when its page is the one shown: a guide skin on a later page of the strip
    // would otherwise be copied off the screen, out of the player's reach.
    engine::Vector3 at = tile->transform()->position();
    engine::Transform* tilePage = tile->transform()->parent();
    engine::Transform* strip = tilePage ? tilePage->parent() : nullptr;
    engine::Transform* panel = strip ? strip->parent() : nullptr;
    // Keeps the tile's offset within its page and moves it to the panel's position. A tile at x
    // 1600 on a page at 1500, in a panel at 500, gives 1600 - 1500 + 500 = 600.
    if (panel) at = at - tilePage->position() + panel->position();
    copy->transform()->SetPosition(at);
    if (auto* button = copy->GetComponent<engine::Button>()) {
        // Listeners on the copy are cleared so that a tap only advances the guide. The guide is
        // held by reference and tested when the tap comes, as it may be gone by then.
        button->onClick.RemoveAllListeners();
        engine::Ref<GameObject> overlay(guide);
        button->onClick.AddListener(copy, [overlay] {
            if (overlay)
                if (auto* test = overlay->GetComponent<ShopSkinTest>()) test->Guide3Click();
        });
    }
}

// The overlay and its mask are hidden before the guide's item is selected. If that item has no
// tile, the guide still closes and the event is still logged.
void CarportUI::SetSkinTestOver() {
    GarageUi::Show(SkinTest.get(), false);
    GarageUi::Show(SkinTestMask.get(), false);
    auto tile = ItemObjList.find(guideItemId);
    if (tile != ItemObjList.end() && tile->second) OnItemSkin(tile->second.get(), guideItemId, false);
    FEventSDK::LogGarageGuideEvent("clickSkin");
}

}  // namespace zandrove
