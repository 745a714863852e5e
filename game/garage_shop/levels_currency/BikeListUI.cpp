/*
 * Shows the bikes of the level table as a scrolling list and, below it, the speed upgrade button.
 * Start makes one tile per table row and ApplyLook styles it as selected, locked or unlocked; a
 * tap on an unlocked tile wears that bike and closes the page. Upgrades are carried out by the
 * hub, and the page follows them through the level, upgrade and gold events it listens to between
 * Awake and OnDestroy. itemsList keeps the order of the table, which lets Refresh pair tiles and
 * rows by index.
 */
#include "game/garage_shop/levels_currency/BikeListUI.h"

#include <algorithm>
#include <string>

#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/core/Util.h"
#include "game/garage_shop/garage/GarageUi.h"
#include "game/race/PlayerAvatar.h"
#include "game/race/PlayerController.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"

namespace zandrove {

using engine::GameObject;
using engine::Vector2;

namespace {

// The distance from one tile to the next: tiles are 200 high, so 15 stays free between them. The
// tile positions and the content height both use it.
constexpr float kItemHeight = 215.0f;

BikeListUI* PageOf(GameObject* child) { return child ? child->GetComponentInParent<BikeListUI>() : nullptr; }

// The root image carries the button; the images laid over it have their raycast target off so that
// they do not take the tap from it.
engine::Template BikeItem() {
    return engine::Template("BikeItem", [](GameObject* root) {
        PageBuilder::ImageAt(root, "", Vector2(0, 0), Vector2(640, 200));
        root->AddComponent<engine::Button>();
        PageBuilder::ImageAt(root, "bg", Vector2(0, 0), Vector2(640, 200))->SetRaycastTarget(false);
        PageBuilder::ImageAt(root, "Icon", Vector2(-220, 0), Vector2(160, 160))->SetRaycastTarget(false);
        PageBuilder::TextAt(root, "StageText", Vector2(-220, 80), Vector2(160, 30), 22);
        PageBuilder::TextAt(root, "SpeedText", Vector2(100, -40), Vector2(300, 40), 24)->gameObject()->AddComponent<engine::Outline>();
        PageBuilder::TextAt(root, "BikeNameText", Vector2(100, 30), Vector2(300, 50), 30)->gameObject()->AddComponent<engine::Outline>();
        PageBuilder::ImageAt(root, "Selected", Vector2(0, 0), Vector2(640, 200))->SetRaycastTarget(false);
    });
}

// Sets whichever of the two components the element has, so a text without an outline can be
// painted as well.
void Paint(engine::Transform* item, const char* path, const engine::Color& colour, const engine::Color& outline) {
    engine::Transform* t = GarageUi::At(item, path);
    if (!t) return;
    if (auto* text = t->gameObject()->GetComponent<engine::Text>()) text->SetColor(colour);
    if (auto* line = t->gameObject()->GetComponent<engine::Outline>()) line->SetEffectColor(outline);
}

}  // namespace

// The handlers capture nothing and find the page from the tapped button, so each copy made from
// this template works on its own page.
engine::Template BikeListUI::Template() {
    return engine::Template(kTemplateName, [](GameObject* root) {
        PageBuilder::Blocker(root, "", engine::Color(0, 0, 0, 0.7f));
        auto* page = root->AddComponent<BikeListUI>();
        page->BikeItemPrefab = BikeItem();
        GameObject* panel = PageBuilder::Stretch(root, "Panel")->gameObject();
        GameObject* view = PageBuilder::ImageAt(panel, "ScrollView", Vector2(0, 100), Vector2(660, 860))->gameObject();
        engine::RectTransform* content = PageBuilder::Element(view, "Content", Vector2(0, 0), Vector2(660, 860));
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        page->BikeContent = engine::Ref<engine::RectTransform>(content);
        page->BikeContentScrollRect = engine::Ref<engine::ScrollRect>(scroll);
        engine::Button* upgrade = PageBuilder::ButtonAt(panel, "UpgradeBtn", Vector2(0, -480), Vector2(300, 140), [](GameObject* b) {
            if (BikeListUI* self = PageOf(b)) self->OnClickUpgrade();
        });
        page->UpgradeBtn = engine::Ref<engine::Transform>(upgrade->transform());
        GameObject* btn = upgrade->gameObject();
        // The first letter picks the height: "NeedCoinText" at -40, "LevelText" at 40 and
        // "SpeedText" in the middle at 0. A new name starting with N or L would land on one of
        // these.
        for (const char* text : {"NeedCoinText", "LevelText", "SpeedText"})
            PageBuilder::TextAt(btn, text, Vector2(0, text[0] == 'N' ? -40.0f : text[0] == 'L' ? 40.0f : 0.0f), Vector2(280, 36), 24);
        // Shares its place with "NeedCoinText"; RefreshUpgradeBtn shows one of the two, depending
        // on whether an ad is offered.
        PageBuilder::Label(btn, "AdTryLabel", "adTryUpgrade", Vector2(0, -40), Vector2(280, 36), 24)->gameObject()->SetActive(false);
        PageBuilder::ImageAt(btn, "UpgradeFX1", Vector2(0, 0), Vector2(300, 140))->SetRaycastTarget(false);
        PageBuilder::Element(btn, "UpgradeFX2", Vector2(0, 0), Vector2(300, 140))->gameObject()->SetActive(false);
        PageBuilder::Element(btn, "Arrows", Vector2(120, 50), Vector2(40, 40));
        // Each bar has ten cells, 30 apart, running from x -135 to 135; the children are named "0"
        // to "9".
        for (const char* bar : {"LevleBgProgress", "LevleProgress"})
            for (int i = 0; i < 10; ++i)
                PageBuilder::ImageAt(btn, std::string(bar) + "/" + std::to_string(i), Vector2(-135.0f + 30.0f * i, -80), Vector2(26, 10))
                    ->SetRaycastTarget(false);
        // Starts at x -190, outside the left edge of the 300 wide button at -150, so the light is
        // off the button until its first sweep.
        page->Speed_mask_light = engine::Ref<engine::Transform>(
            PageBuilder::ImageAt(btn, "maskLight", Vector2(-190, 0), Vector2(30, 140))->transform());
        PageBuilder::ButtonAt(panel, "CloseBtn", Vector2(300, 590), Vector2(80, 80), [](GameObject* b) {
            if (BikeListUI* self = PageOf(b)) self->OnCloseBtn();
        });
    });
}

void BikeListUI::Awake() {
    if (EventManager* events = EventManager::Instance.get().get()) {
        events->BikeLevelChanged.AddListener(this, &BikeListUI::Refresh);
        events->UpgradeBikeSuccessed.AddListener(this, &BikeListUI::OnUpgradeBikeSuccessed);
        events->GoldChanged.AddListener(this, &BikeListUI::RefreshUpgradeBtn);
    }
    itemsList.clear();
}

// Mirrors Awake: a listener added there has to be removed here as well, or the event manager would
// still hold it after the page is gone.
void BikeListUI::OnDestroy() {
    if (EventManager* events = EventManager::Instance.get().get()) {
        events->BikeLevelChanged.RemoveListener(this, &BikeListUI::Refresh);
        events->UpgradeBikeSuccessed.RemoveListener(this, &BikeListUI::OnUpgradeBikeSuccessed);
        events->GoldChanged.RemoveListener(this, &BikeListUI::RefreshUpgradeBtn);
    }
}

void BikeListUI::ApplyLook(GameObject* item, const bikeLevelEntity& row) {
    GameData* data = GameData::Instance();
    if (!item || !data) return;
    engine::Transform* t = item->transform();
    const bool selected = data->CurrentUseBikeId == row.bikeID;
    // The bike in use is not treated as locked even if its level is not reached. With a current
    // level of 4, a row of level 6 is locked and a row of level 4 is not.
    const bool locked = !selected && data->CurrentBikeLevel < row.level;
    GarageUi::Show(t, "Selected", selected);
    GarageUi::SetSprite(t, "bg", selected ? SelectedBG : locked ? LockedBG : UnLockedBG);
    GarageUi::Show(t, "SpeedText", !locked);
    Paint(t, "SpeedText", selected ? FontColorSelected : FontColorWhite, selected ? FontDescriptionOutColor : FontOutColorNull);
    Paint(t, "BikeNameText", locked ? FontColorGrey : FontColorWhite, selected ? FontNameOutColor : FontOutColorNull);
    GarageUi::SetSprite(t, "Icon", data->GetBikeRiderIconById(row.bikeID));
    // Black as the tint reduces the icon of a locked bike to a silhouette.
    GarageUi::SetColor(t, "Icon", locked ? engine::Color(0, 0, 0, 1) : engine::Color(1, 1, 1, 1));
    // Remembers the selected tile so that OnBikeItem can ignore a tap on it and take its mark off
    // when another is chosen.
    if (selected) BeforeItemObj = engine::Ref<GameObject>(item);
}

void BikeListUI::Start() {
    GameData* data = GameData::Instance();
    // Looks the panel up by name only when the field has not been set already.
    if (!Panel)
        if (engine::Transform* panel = transform()->Find("Panel")) Panel = engine::Ref<engine::Transform>(panel);
    engine::RectTransform* content = BikeContent.get();
    if (!data || !content) return;
    const engine::Localization& terms = world().Get<engine::LocalizationService>().terms();
    int selectedIndex = 0;
    const auto& rows = data->bikeLevel.Entities;
    for (size_t i = 0; i < rows.size(); ++i) {
        const bikeLevelEntity& row = rows[i];
        const ItemEntity* bike = data->GetItemById(row.bikeID);
        GameObject* item = engine::Instantiate(BikeItemPrefab, content);
        itemsList.emplace_back(item);
        item->transform()->SetLocalScale(engine::Vector3::one());
        // Tiles are stacked downwards by hand: row 0 at y 0, row 1 at -215, row 2 at -430.
        if (auto* rect = engine::RectTransform::Of(item->transform()))
            rect->SetAnchoredPosition(Vector2(0, -kItemHeight * static_cast<float>(i)));
        const int level = row.level;
        // The handler keeps a checked reference to the tile and its own copy of the level, so it
        // depends neither on the loop's variables nor on the tile still existing.
        engine::Ref<GameObject> self(item);
        if (auto* button = item->GetComponent<engine::Button>())
            button->onClick.AddListener(item, [this, self, level] {
                if (self) OnBikeItem(self.get(), level);
            });
        // A bike missing from the item table still gets a tile, named by the row's bike id but
        // without a bike name text.
        item->SetName(std::to_string(bike ? bike->itemID : row.bikeID));
        engine::Transform* t = item->transform();
        GarageUi::SetText(t, "StageText", terms.Translate("level") + std::to_string(row.level));
        GarageUi::SetText(t, "SpeedText", terms.Translate("maxSpeed") + " " + engine::ToString(row.maxSpeed) + "KM/H");
        if (bike) GarageUi::SetTerm(t, "BikeNameText", bike->itemName);
        ApplyLook(item, row);
        if (data->CurrentUseBikeId == row.bikeID) selectedIndex = static_cast<int>(i);
    }
    // The content must be as tall as all its tiles for the scroll range to cover them: 10 rows
    // give 2150.
    content->SetSizeDelta(Vector2(content->sizeDelta().x, static_cast<float>(rows.size()) * kItemHeight));
    // Scrolls to the bike in use, where 1 is the top and 0 the bottom. With 10 rows, index 3 gives
    // 1 - 3 / 6.74, about 0.55, and index 8 falls below zero and is clamped to 0. The test for
    // more than 3 rows also keeps the divisor positive.
    if (engine::ScrollRect* scroll = BikeContentScrollRect.get(); scroll && rows.size() > 3)
        scroll->SetVerticalNormalizedPosition(
            std::max(0.0f, 1.0f - static_cast<float>(selectedIndex) / (static_cast<float>(rows.size()) - 3.26f)));
    RefreshUpgradeBtn();
    RefreshLevleProgressState();
}

// Restyles the existing tiles without making new ones. Before Start and after closing the list is
// empty and this does nothing.
void BikeListUI::Refresh() {
    const GameData* data = GameData::Instance();
    if (!data) return;
    const auto& rows = data->bikeLevel.Entities;
    for (size_t i = 0; i < itemsList.size() && i < rows.size(); ++i) ApplyLook(itemsList[i].get(), rows[i]);
}

void BikeListUI::OnBikeItem(GameObject* item, int level) {
    GameData* data = GameData::Instance();
    // A tap on the selected tile or on a bike above the current level is ignored, and the page
    // stays open.
    if (!item || !data || item == BeforeItemObj.get() || data->CurrentBikeLevel < level) return;
    // The mark is moved by hand here, and BeforeItemObj with it, so exactly the old and the new
    // tile are touched.
    if (GameObject* before = BeforeItemObj.get()) GarageUi::Show(before->transform(), "Selected", false);
    GarageUi::Show(item->transform(), "Selected", true);
    BeforeItemObj = engine::Ref<GameObject>(item);
    const bikeLevelEntity* row = data->GetbikeLevelById(level);
    const ItemEntity* bike = row ? data->GetItemById(row->bikeID) : nullptr;
    if (bike) {
        // Reaching the level earns the bike: owned and worn through the inventory, so its refit
        // bonuses follow and the next return does not take it off as an unowned trial.
        if (ItemManager* items = ItemManager::instance.get().get())
            items->addSkinAndUse(bike->itemID, true);
        else
            data->CurrentUseBikeId = bike->itemID;
        FEventSDK::LogUserInfo("currentBikeID", bike->itemID);
        FEventSDK::LogClickEvent("selectedbike" + std::to_string(bike->itemID));
        GarageUi::Save();
    }
    // Closing comes last because it rebuilds the avatar, which should already find the new bike in
    // use.
    OnCloseBtn();
}

void BikeListUI::OnCloseBtn() {
    // Without an avatar that has a target there is no model to rebuild, and the page simply
    // closes. The model is changed before the player resets its own avatar state.
    if (PlayerAvatar* avatar = PlayerAvatar::instance.get().get(); avatar && avatar->target) {
        avatar->ChangeAvatar();
        if (PlayerController* player = PlayerController::instance.get().get()) player->ResetAvatar();
    }
    FEventSDK::LogClickEvent("chooseBike");
    for (engine::Ref<GameObject>& item : itemsList)
        if (GameObject* go = item.get()) world().Destroy(go);
    itemsList.clear();
    GarageUi::SetSprite(UpgradeBtn.get(), "", nullptr);
    world().Destroy(gameObject());
}

// The flash of an earlier upgrade is hidden before the hub starts the next one. The callback holds
// a checked reference, since the page may have been closed by the time the hub calls it.
void BikeListUI::OnClickUpgrade() {
    GarageUi::Show(UpgradeBtn.get(), "UpgradeFX2", false);
    engine::Ref<BikeListUI> self(this);
    if (UIManager* hub = UIManager::Instance())
        hub->OnUpgradeSpeedBtn([self] {
            if (BikeListUI* page = self.get()) page->LookADRefresh();
        });
}

void BikeListUI::LookADRefresh() {
    RefreshUpgradeBtn();
    RefreshLevleProgressState();
}

// Sets the button to one of four states, tested in this order: top level, ad offer, too few coins,
// affordable. It runs again on each gold change, so it has to be repeatable. Without a level row,
// button or hub it leaves everything as it is.
void BikeListUI::RefreshUpgradeBtn() {
    GameData* data = GameData::Instance();
    UIManager* hub = UIManager::Instance();
    engine::Transform* button = UpgradeBtn.get();
    const LevelUpEntity* row = data ? data->GetLevelUpById(data->CurrentSpeedLevel) : nullptr;
    if (!row || !button || !hub) return;
    const int price = row->speedLevelPrice;
    const engine::Localization& terms = world().Get<engine::LocalizationService>().terms();
    // The cast drops the fraction, so a top speed of 87.9 is shown as 87.
    GarageUi::SetText(button, "SpeedText", terms.Translate("maxSpeed") + "\n" + std::to_string(static_cast<int>(data->GetMaxSpeed())) + "Km/H");
    // A price of zero or less marks the end of the upgrades: both labels read "MAX" and the button
    // can no longer be pressed.
    if (price <= 0) {
        GarageUi::SetText(button, "NeedCoinText", "MAX");
        GarageUi::SetText(button, "LevelText", "MAX");
        hub->isSpeedArrowsBtn = false;
        GarageUi::SetInteractable(button, "", false);
        GarageUi::SetColor(button, "NeedCoinText", engine::Color(1, 1, 1, 1));
        return;
    }
    GarageUi::SetText(button, "NeedCoinText", Util::ConvertLongToShowString(price));
    GarageUi::SetText(button, "LevelText", "Lv." + std::to_string(data->CurrentBikeLevel));
    const MorvaneSDK* sdk = MorvaneSDK::Instance.get().get();
    // Needs both the hub's choice of the speed upgrade for an ad and an ad that is ready. It is
    // tested before the coins, so the offer also appears when the price could be paid.
    if (hub->curADType == EnumUpgradeType::speed && sdk && sdk->isReadyValue) {
        if (MorvaneSDK* ads = MorvaneSDK::Instance.get().get()) ads->AdButtonExpose("主界面", "升级摩托等级", "数值", "时速等级", "1");
        GarageUi::SetSprite(button, "", hub->UpgradeYellowBGSprite);
        GarageUi::Show(button, "AdTryLabel", true);
        GarageUi::SetTerm(button, "AdTryLabel", "adTryUpgrade");
        GarageUi::Show(button, "NeedCoinText", false);
        GarageUi::SetInteractable(button, "", true);
        hub->isSpeedArrowsBtn = true;
        GarageUi::SetColor(button, "NeedCoinText", engine::Color(1, 1, 1, 1));
        // The check keeps repeated refreshes from starting a second timer, which would make the
        // light sweep more than once per 5 seconds.
        if (!IsInvoking("Speed_mask_lightEffect")) InvokeRepeating("Speed_mask_lightEffect", 0.0f, 5.0f);
        FEventSDK::LogLoadAdViewEvent("speedLevelUp");
        return;
    }
    // Undoes the look of an ad offer from an earlier refresh: the background, the price and the ad
    // label all have to switch back.
    GarageUi::SetSprite(button, "", hub->UpgradeShallowGreenBGSprite);
    GarageUi::Show(button, "NeedCoinText", true);
    GarageUi::Show(button, "AdTryLabel", false);
    // At a price of 500, 499 coins turn the price red and stop the light and the arrows; exactly
    // 500 is enough.
    if (data->coins < price) {
        CancelInvoke("Speed_mask_lightEffect");
        hub->isSpeedArrowsBtn = false;
        GarageUi::SetColor(button, "NeedCoinText", engine::Color(0.92156863f, 0.39215687f, 0.33333334f, 1));
        return;
    }
    GarageUi::SetInteractable(button, "", true);
    hub->isSpeedArrowsBtn = true;
    GarageUi::SetColor(button, "NeedCoinText", engine::Color(1, 1, 1, 1));
}

void BikeListUI::RefreshLevleProgressState() {
    if (UIManager* hub = UIManager::Instance()) hub->ShowBikeLevelBar(UpgradeBtn.get(), false);
}

// Keeps what the flash returns in speedSeq, so the page has a hold on the running effect.
void BikeListUI::OnUpgradeBikeSuccessed() { speedSeq = UIManager::FlashUpgradeFX(UpgradeBtn.get()); }

void BikeListUI::Speed_mask_lightEffect() {
    engine::Transform* light = Speed_mask_light.get();
    if (!light) return;
    // The last sweep left the light at x 250, so it is put back to the left before moving again;
    // its y is kept.
    light->SetLocalPosition(engine::Vector3(-190.0f, light->localPosition().y, 0.0f));
    // The sweep takes 0.8 of the 5 seconds between calls; the light then waits at 250, past the
    // button's right edge at 150.
    engine::Tweens::LocalMoveX(light, 250.0f, 0.8f);
}

}  // namespace zandrove
