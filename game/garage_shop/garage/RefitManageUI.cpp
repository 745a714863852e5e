/*
 * Runs the garage's refit panel: a paged strip of tiles for one bike and its stages, with one
 * action button that depends on the selected tile. BikeId must be set before the panel is
 * activated, because OnEnable loads the strip from it and then selects a tile. Each selection goes
 * through OnSelectItemSkin, which updates the garage's bike, the bonus widget and the buttons. A
 * purchase saves the progress and starts the hammer, whose end opens the result page; RefitSuccess
 * then brings the strip up to date. Closing slides the panel out and gives the garage its bars
 * back.
 */
#include "game/garage_shop/garage/RefitManageUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/garage_shop/garage/CarportUI.h"
#include "game/garage_shop/garage/GarageUi.h"
#include "game/garage_shop/garage/HammerHitShow.h"
#include "game/garage_shop/garage/RefitInfoPanel.h"
#include "game/garage_shop/garage/ShopSVDrag.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/ScrollViewPageUp.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"

namespace zandrove {

using engine::GameObject;
using engine::Vector2;

namespace {

// Looks the panel up by name under the garage at every tap, so button handlers keep no pointer
// that could outlive the page. Null when either is absent.
RefitManageUI* Panel() {
    CarportUI* garage = CarportUI::Instance();
    engine::Transform* t = garage ? garage->transform()->Find("RefitManageUI") : nullptr;
    return t ? t->gameObject()->GetComponent<RefitManageUI>() : nullptr;
}

// Only the member pointer is captured; the page it is called on is resolved at the moment of the
// tap.
void Bind(GameObject* root, std::string_view path, Vector2 at, void (RefitManageUI::*op)()) {
    PageBuilder::ButtonAt(root, path, at, Vector2(240, 80), [op](GameObject*) {
        if (RefitManageUI* panel = Panel()) (panel->*op)();
    });
}

engine::Template RefitItem() {
    return engine::Template("RefitItem", [](GameObject* root) {
        PageBuilder::ImageAt(root, "", Vector2(0, 0), Vector2(220, 160));
        root->AddComponent<engine::Button>();
        // The images laid over the tile ignore raycasts, so a tap lands on the tile's own image
        // and its button.
        PageBuilder::ImageAt(root, "Icon", Vector2(0, 0), Vector2(160, 120))->SetRaycastTarget(false);
        PageBuilder::ImageAt(root, "Mask", Vector2(0, 0), Vector2(220, 160))->SetRaycastTarget(false);
        PageBuilder::ImageAt(root, "Arrows", Vector2(125, 0), Vector2(30, 30))->SetRaycastTarget(false);
        PageBuilder::ImageAt(root, "Selected", Vector2(0, 0), Vector2(220, 160))->SetRaycastTarget(false);
        // These three start hidden and are switched on by name in SetItemParameter and
        // OnSelectItemSkin.
        for (const char* off : {"Mask", "Arrows", "Selected"}) engine::Child(root, off)->SetActive(false);
    });
}

}  // namespace

// The paths given here are the ones the methods below search for, so a part can only be renamed
// together with its lookups.
RefitManageUI* RefitManageUI::BuildInto(GameObject* root) {
    auto* page = root->AddComponent<RefitManageUI>();
    engine::RectTransform* panel =
        PageBuilder::ImageAt(root, "RefitPanel", Vector2(0, -420), Vector2(750, 480), engine::Color(0, 0, 0, 0.4f))->rectTransform();
    page->RefitPanel = engine::Ref<engine::RectTransform>(panel);
    GameObject* items = PageBuilder::ImageAt(root, "RefitPanel/ItmePanel", Vector2(0, 60), Vector2(RefitManageUI::kPageWidth, 200),
                                             engine::Color(0, 0, 0, 0.1f))->gameObject();
    engine::RectTransform* content =
        PageBuilder::Element(root, "RefitPanel/ItmePanel/Content", Vector2(0, 0), Vector2(RefitManageUI::kPageWidth, 180));
    auto* scroll = items->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetVertical(false);
    // Without inertia or bounds, a released strip is neither carried on nor pulled back; the tween
    // in LoosenScroll alone decides where it settles.
    scroll->SetInertia(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
    items->AddComponent<ScrollViewPageUp>()->content = engine::Ref<engine::RectTransform>(content);
    page->Content = engine::Ref<engine::RectTransform>(content);
    page->ScrollRect = engine::Ref<engine::ScrollRect>(scroll);
    // Four dots at x -45, -15, 15 and 45. SetPageTagsCount counts pages by existing dots, so
    // bikePages cannot exceed four.
    for (int dot = 0; dot < 4; ++dot)
        PageBuilder::ButtonAt(root, "RefitPanel/ItmePanel/PageTags/" + std::to_string(dot),
                              Vector2(-45.0f + 30.0f * static_cast<float>(dot), -115), Vector2(20, 20), [](GameObject*) {})
            ->SetInteractable(false);
    Bind(root, "RefitPanel/BuyRefitBtn", Vector2(0, -170), &RefitManageUI::OnBuyRefitBtn);
    PageBuilder::TextAt(root, "RefitPanel/BuyRefitBtn/PriceText", Vector2(20, 0), Vector2(160, 60), 30);
    Bind(root, "RefitPanel/UseBtn", Vector2(0, -170), &RefitManageUI::OnUseBtn);
    Bind(root, "RefitPanel/GoToBtn", Vector2(0, -170), &RefitManageUI::OnGoToBtn);
    PageBuilder::ButtonAt(root, "RefitPanel/GameStartBtn", Vector2(0, -170), Vector2(240, 80), [](GameObject*) {
        if (CarportUI* garage = CarportUI::Instance()) garage->OnGameStartBtn();
    });
    PageBuilder::ButtonAt(root, "RefitPanel/RefitBtn", Vector2(0, -170), Vector2(240, 80), [](GameObject*) {});
    Bind(root, "RefitPanel/CloseBtn", Vector2(330, 200), &RefitManageUI::OnCloseBtn);
    // These five share one position, so at most one may be visible at a time. RefreshButtons
    // chooses it.
    for (const char* off : {"BuyRefitBtn", "UseBtn", "GoToBtn", "GameStartBtn", "RefitBtn"})
        engine::Child(root, std::string("RefitPanel/") + off)->SetActive(false);
    page->ItemPrefab = RefitItem();

    GameObject* hammer = PageBuilder::Element(root, "Hammer", Vector2(0, 200), Vector2(200, 200))->gameObject();
    hammer->AddComponent<engine::Animator>()->SetController(HammerHitShow::HammerAnimator());
    auto* show = hammer->AddComponent<HammerHitShow>();
    show->HitFX = engine::Ref<engine::ParticleSystem>(engine::Add<engine::ParticleSystem>(hammer, "HitFX"));
    // Kept inactive until a purchase, since activating it is what starts the swing.
    hammer->SetActive(false);
    page->Hammer_hitShow = engine::Ref<GameObject>(hammer);
    return page;
}

// Null for a bike without a tile; the methods that receive the result check for that.
GameObject* RefitManageUI::ItemOf(int bikeId) const {
    auto it = ItemTranList.find(bikeId);
    return it == ItemTranList.end() ? nullptr : it->second.get();
}

// The stage after the last bought one: progress 1 gives stage 2. Null without game data or when
// there is no further stage.
const RefitEntity* RefitManageUI::NextStage() const {
    const GameData* data = GameData::Instance();
    return data ? data->GetRefitByBikeId(BikeId, data->GetRefitProgress(BikeId) + 1) : nullptr;
}

// Prepares a fresh showing: slides the panel in, hides the garage's bars, rebuilds the strip and
// selects a tile.
void RefitManageUI::OnEnable() {
    closing_ = false;
    if (ScrollViewPageUp* pager = ScrollViewPageUp::instance.get().get())
        pager->OnPageUp.AddListener(this, &RefitManageUI::LoosenScroll);
    engine::RectTransform* panel = RefitPanel.get();
    if (panel) {
        // -1 marks a rest height not read yet. It is read once, before the first move, because
        // later showings may find the panel below the screen.
        if (rmy == -1.0f) rmy = panel->localPosition().y;
        const engine::Vector3 p = panel->localPosition();
        // With a rest height of -420 and a panel 480 high, the slide starts at -900 and ends at
        // -420.
        panel->SetLocalPosition(engine::Vector3(p.x, -std::abs(rmy) - panel->sizeDelta().y, p.z));
        engine::Tweens::LocalMoveY(panel, rmy, 0.5f);
    }
    // Cleared before LoadBikeList, which sets both again only if the worn bike has a tile in this
    // strip.
    currenSelectItem = {};
    selectitemId = 0;
    CarportUI* garage = CarportUI::Instance();
    if (garage) {
        GarageUi::Show(garage->BottomPanel ? garage->BottomPanel->gameObject() : nullptr, false);
        GarageUi::Show(garage->Btns ? garage->Btns->gameObject() : nullptr, false);
    }
    LoadBikeList();
    const GameData* data = GameData::Instance();
    if (!data) return;
    // Preference order: the worn bike if it is in the strip, then the last bought stage, then the
    // bike itself.
    int pick = BikeId;
    if (selectitemId != 0 && currenSelectItem) {
        pick = selectitemId;
    } else if (const RefitEntity* bought = data->GetRefitByBikeId(BikeId, data->GetRefitProgress(BikeId))) {
        pick = bought->RefitBikeId;
    }
    OnSelectItemSkin(ItemOf(pick), pick);
}

void RefitManageUI::OnDisable() {
    if (ScrollViewPageUp* pager = ScrollViewPageUp::instance.get().get())
        pager->OnPageUp.RemoveListener(this, &RefitManageUI::LoosenScroll);
    // Reached with closing_ unset when something other than the close button hides the panel; the
    // garage must still get its bars back.
    if (!closing_) Close();
}

// Rebuilds the strip from the table rows of BikeId, in table order, with the unmodified bike as an
// extra first tile.
void RefitManageUI::LoadBikeList() {
    GameData* data = GameData::Instance();
    engine::RectTransform* strip = Content.get();
    if (!data || !strip) return;
    std::vector<const RefitEntity*> rows;
    for (const RefitEntity& row : data->Refit.Entities)
        if (row.BikeId == BikeId) rows.push_back(&row);
    while (strip->childCount() > 0) world().DestroyImmediate(strip->GetChild(0)->gameObject());
    // Must be emptied before the first CreateItem: an empty list is how SetItemParameter
    // recognises the bike's own tile.
    ItemTranList.clear();
    if (rows.empty()) {
        engine::Debug::LogWarning("RefitManageUI: bike " + std::to_string(BikeId) + " has no refit stages");
        return;
    }
    // A bike opened for the first time gets progress 0, stored at once, so OnBuyRefitBtn later
    // adds to an existing entry.
    if (!data->RefitProgressDictionary.ContainsKey(BikeId)) {
        data->RefitProgressDictionary[BikeId] = 0;
        SaveRefitProgressDate();
    }
    // The first row is used twice: here it only supplies the bike's id for the base tile, and the
    // loop then makes its stage tile.
    CreateItem(*rows.front());
    for (const RefitEntity* row : rows) CreateItem(*row);
    const int n = static_cast<int>(rows.size());
    // The extra 1 is the base tile. With three tiles to a page, 3 stages make 4 tiles and ceil(4 /
    // 3) = 2 pages.
    const int pages = static_cast<int>(std::ceil(static_cast<float>(n + 1) / static_cast<float>(itemCount)));
    strip->SetSizeDelta(Vector2(static_cast<float>(pageWidth * pages), strip->sizeDelta().y));
    // SetPageTagsCount adds to this count rather than setting it, so it has to start at 0.
    bikePages = 0;
    SetPageTagsCount(RefitPanel ? RefitPanel->transform()->Find("ItmePanel/PageTags") : nullptr, n + 1, bikePages);
    // A strip that fits on one page cannot be dragged.
    if (engine::ScrollRect* scroll = ScrollRect.get()) scroll->SetEnabled(n + 1 > itemCount);
}

GameObject* RefitManageUI::CreateItem(const RefitEntity& entity) {
    engine::RectTransform* strip = Content.get();
    if (!strip) return nullptr;
    GameObject* item = engine::Instantiate(ItemPrefab, strip);
    item->transform()->SetLocalScale(engine::Vector3::one());
    if (auto* button = item->GetComponent<engine::Button>()) button->onClick.RemoveAllListeners();
    // The new tile is already a child, so its index is the count less one. Index 0 lands a third
    // of a page left of centre, 1 in the centre, 2 a third to the right, and 3 opens the next
    // page. Tiles left over from an earlier load would shift all of these.
    const int index = strip->childCount() - 1;
    if (auto* rect = engine::RectTransform::Of(item->transform()))
        rect->SetAnchoredPosition(Vector2(static_cast<float>(pageWidth) / 3.0f * static_cast<float>(index) - static_cast<float>(pageWidth) / 3.0f, 0));
    // The base tile and the first stage's tile get the same name, as both come from the same row;
    // look tiles up through ItemTranList instead.
    item->SetName(std::to_string(entity.BikeId) + "*" + std::to_string(entity.RefitBikeId));
    SetItemParameter(item, entity);
    return item;
}

// Sets a tile's mask, arrow, icon and tap handler from the current progress. It can run again on
// an existing tile, as RefitSuccess does when a stage opens up.
void RefitManageUI::SetItemParameter(GameObject* itemTran, const RefitEntity& entity) {
    GameData* data = GameData::Instance();
    if (!itemTran || !data) return;
    engine::Transform* t = itemTran->transform();
    // The first tile of a load finds the list empty; on a later call the base tile is recognised
    // by its entry under the bike's id.
    const bool isBase = ItemTranList.empty() || ItemOf(entity.BikeId) == itemTran;
    const int bikeId = isBase ? entity.BikeId : entity.RefitBikeId;
    const int progress = data->GetRefitProgress(entity.BikeId);
    const int stages = static_cast<int>(std::count_if(data->Refit.Entities.begin(), data->Refit.Entities.end(),
                                                      [&](const RefitEntity& r) { return r.BikeId == entity.BikeId; }));
    // Bought stages and the next one are open. With progress 1, stage 2 is clear and stage 3 is
    // masked, since 1 + 1 < 3.
    GarageUi::Show(t, "Mask", !isBase && progress + 1 < entity.RefitStage);
    // The arrow leads to the following tile, so the last of 3 stages has none.
    GarageUi::Show(t, "Arrows", entity.RefitStage < stages);
    if (auto* button = itemTran->GetComponent<engine::Button>()) {
        // Without this, a second call for the same tile would make one tap select twice.
        button->onClick.RemoveAllListeners();
        engine::Ref<GameObject> self(itemTran);
        button->onClick.AddListener(itemTran, [this, self, bikeId] {
            if (self) OnSelectItemSkin(self.get(), bikeId);
        });
    }
    GarageUi::SetSprite(t, "Icon", data->GetRefitBikeIconById(bikeId));
    // Marks the worn bike as the selection, which OnEnable reads after loading. Other tiles lose
    // their mark first so that only one has it.
    if (bikeId == data->CurrentUseBikeId) {
        selectitemId = bikeId;
        currenSelectItem = engine::Ref<GameObject>(itemTran);
        for (const auto& [id, other] : ItemTranList)
            if (other) GarageUi::Show(other->transform(), "Selected", false);
        GarageUi::Show(t, "Selected", true);
    }
    // Registered last, because the base test above depends on the list as it was before this tile.
    // If two tiles share an id, the first keeps the entry.
    if (!ItemOf(bikeId)) ItemTranList[bikeId] = engine::Ref<GameObject>(itemTran);
}

// Shows one dot per page and raises `pages` by each dot shown. With three tiles to a page, 5 tiles
// light two dots and add 2.
void RefitManageUI::SetPageTagsCount(engine::Transform* pageTags, int Count, int& pages) {
    if (!pageTags) return;
    const int needed = static_cast<int>(std::ceil(static_cast<float>(Count) / static_cast<float>(itemCount)));
    for (int i = 0; i < pageTags->childCount(); ++i) {
        engine::Transform* dot = pageTags->GetChild(i);
        dot->gameObject()->SetActive(i < needed);
        dot->gameObject()->SetName(std::to_string(i));
        if (i < needed) ++pages;
    }
    // A single page needs no drag handling, so the component is removed from the dots' parent.
    if (pages <= 1 && pageTags->parent())
        if (auto* drag = pageTags->parent()->gameObject()->GetComponent<ShopSVDrag>()) world().DestroyImmediate(drag);
}

// Makes a tile the selection and updates all that depends on it. A missing tile or item row leaves
// the old selection untouched.
void RefitManageUI::OnSelectItemSkin(GameObject* itemTran, int itemID) {
    GameData* data = GameData::Instance();
    const ItemEntity* row = data ? data->GetItemById(itemID) : nullptr;
    if (!itemTran || !row) {
        engine::Debug::LogWarning("RefitManageUI: no item for bike " + std::to_string(itemID));
        return;
    }
    currItemEntity = row;
    // Hide before show: when the same tile is selected again, the other order would leave it
    // unmarked.
    if (GameObject* old = currenSelectItem.get()) GarageUi::Show(old->transform(), "Selected", false);
    GarageUi::Show(itemTran->transform(), "Selected", true);
    selectitemId = itemID;
    currenSelectItem = engine::Ref<GameObject>(itemTran);
    CarportUI* garage = CarportUI::Instance();
    // A masked stage can be selected, but the garage keeps showing the previous bike.
    if (garage && !GarageUi::Shown(itemTran->transform()->Find("Mask"))) garage->ShowRefitBikeInfo(itemID);
    if (garage)
        if (engine::Transform* info = garage->transform()->Find("RefitInfo"))
            if (auto* widget = info->gameObject()->GetComponent<RefitInfoPanel>()) {
                const int base = BikeId;
                // The base bike normally matches no stage row; the null result then hides the
                // widget.
                widget->SetRefitInfo(data->Refit.FindFirst(
                    [base, itemID](const RefitEntity& r) { return r.BikeId == base && r.RefitBikeId == itemID; }));
            }
    RefreshButtons();
}

void RefitManageUI::HideButtons() {
    engine::Transform* panel = RefitPanel ? RefitPanel->transform() : nullptr;
    for (const char* button : {"UseBtn", "GoToBtn", "RefitBtn", "BuyRefitBtn", "GameStartBtn"}) GarageUi::Show(panel, button, false);
}

// Tests in a fixed order: worn, owned, masked, and otherwise the stage for sale. Worn comes before
// owned because a worn bike may also be in HaveSkinList.
void RefitManageUI::RefreshButtons() {
    HideButtons();
    const GameData* data = GameData::Instance();
    engine::Transform* panel = RefitPanel ? RefitPanel->transform() : nullptr;
    GameObject* item = currenSelectItem.get();
    if (!data || !panel || !item) return;
    if (selectitemId == data->CurrentUseBikeId) return GarageUi::Show(panel, "GameStartBtn", true);
    if (std::find(data->HaveSkinList.begin(), data->HaveSkinList.end(), selectitemId) != data->HaveSkinList.end())
        return GarageUi::Show(panel, "UseBtn", true);
    if (GarageUi::Shown(item->transform()->Find("Mask"))) return GarageUi::Show(panel, "GoToBtn", true);
    // A tile that is neither owned nor masked is taken to be the next stage, so the price comes
    // from progress and not from the tile.
    const RefitEntity* next = NextStage();
    if (!next) return;
    // An exact balance is enough: 300 diamonds buy a stage that costs 300.
    const bool affordable = data->Diamond >= next->UnlockPrice;
    GarageUi::Show(panel, "BuyRefitBtn", true);
    GarageUi::SetInteractable(panel, "BuyRefitBtn", affordable);
    GarageUi::SetText(panel, "BuyRefitBtn/PriceText", std::to_string(next->UnlockPrice));
    GarageUi::SetColor(panel, "BuyRefitBtn/PriceText", affordable ? engine::Color(1, 1, 1, 1) : engine::Color(1, 0, 0, 1));
}

// Grants the stage, takes the price, then records and saves the progress. The result page follows
// when the hammer's animation ends.
void RefitManageUI::OnBuyRefitBtn() {
    GameData* data = GameData::Instance();
    ItemManager* items = ItemManager::instance.get().get();
    UIManager* hub = UIManager::Instance();
    const RefitEntity* next = NextStage();
    // The tap is checked here too: a button left on must not buy a stage beyond the last or on credit.
    if (!data || !items || !hub || !next || data->Diamond < next->UnlockPrice) {
        engine::Debug::Log("RefitManageUI: no stage bought for bike " + std::to_string(BikeId) +
                           (next ? " (" + std::to_string(next->UnlockPrice) + " diamonds needed)" : " (every stage is bought)"));
        return;
    }
    // Stays off during the hammer swing; RefreshButtons sets it again when it next offers a stage.
    GarageUi::SetInteractable(RefitPanel ? RefitPanel->transform() : nullptr, "BuyRefitBtn", false);
    // A copy, so that the id and price used below stay the same whatever the calls in between do
    // to the table.
    const RefitEntity stage = *next;
    items->addSkinAndUse(stage.RefitBikeId, true);
    // The price is passed as a negative change.
    hub->UpdateDiamondUI(-stage.UnlockPrice);
    if (CarportUI* garage = CarportUI::Instance()) garage->ShowRefitBikeItemInfo();
    FEventSDK::LogClickEvent("Refit_Carport");
    FEventSDK::LogEvent("currency_out", EventProperties{{"currency_num", stage.UnlockPrice},
                                                        {"currency_type", "diamond"},
                                                        {"currency_reason", "改装钻石消耗"}});
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get()) {
        const std::string price = std::to_string(stage.UnlockPrice);
        sdk->currencyConsumeEvent("改装", "购买改装", "diamond", std::to_string(stage.RefitBikeId), stage.BikeName, "摩托", "1",
                                  price, price);
    }
    // From here on NextStage names the stage after the bought one, so everything that needs the
    // bought stage uses the copy.
    data->RefitProgressDictionary[BikeId] += 1;
    SaveRefitProgressDate();
    GarageUi::Save();
    // Activation runs HammerHitShow::OnEnable, which starts the swing.
    GarageUi::Show(Hammer_hitShow.get(), true);
}

// Selects the tile just bought, which also refreshes the buttons, and then reopens the one after
// it.
void RefitManageUI::RefitSuccess() {
    const GameData* data = GameData::Instance();
    if (!data) return;
    const int progress = data->GetRefitProgress(BikeId);
    if (const RefitEntity* bought = data->GetRefitByBikeId(BikeId, progress))
        OnSelectItemSkin(ItemOf(bought->RefitBikeId), bought->RefitBikeId);
    // With progress now 2, stage 3 loses its mask because 2 + 1 < 3 is false. After the last stage
    // there is no row and nothing to open.
    if (const RefitEntity* further = data->GetRefitByBikeId(BikeId, progress + 1))
        SetItemParameter(ItemOf(further->RefitBikeId), *further);
}

void RefitManageUI::OnUseBtn() {
    if (ItemManager* items = ItemManager::instance.get().get()) items->WearItem(selectitemId, false);
    GarageUi::Save();
    // The selected bike has just been put on, so the buttons are swapped directly from use to
    // start.
    engine::Transform* panel = RefitPanel ? RefitPanel->transform() : nullptr;
    GarageUi::Show(panel, "UseBtn", false);
    GarageUi::Show(panel, "GameStartBtn", true);
    if (CarportUI* garage = CarportUI::Instance()) garage->ShowRefitBikeItemInfo();
}

// Leads from a masked stage to the one that can be bought now: selects its tile and scrolls to its
// page.
void RefitManageUI::OnGoToBtn() {
    const GameData* data = GameData::Instance();
    const RefitEntity* next = NextStage();
    if (!data || !next) return;
    OnSelectItemSkin(ItemOf(next->RefitBikeId), next->RefitBikeId);
    int position = 1;
    int index = 0;
    for (const RefitEntity& row : data->Refit.Entities) {
        if (row.BikeId != BikeId) continue;
        // Positions count from 1 and the base tile takes the first, hence the 2. The rows are
        // compared by address, so `next` has to point into this same table.
        if (&row == next) position = index + 2;
        ++index;
    }
    // The third stage has index 2 and position 4: ceil(4 / 3) - 1 = 1, the second page.
    const int page = static_cast<int>(std::ceil(static_cast<float>(position) / 3.0f)) - 1;
    LoosenScroll(Content.get(), true, page);
}

// Moves the strip to a page. A page of -1 means one step in the given direction from the current
// page; any other value is a target counted from 0.
void RefitManageUI::LoosenScroll(engine::RectTransform* content, bool isTurnRight, int page) {
    if (!content) return;
    // Drops a repeated request for the same target. Steps are exempt, as -1 stands for a different
    // page each time.
    if (page != -1 && currContent.get() == content && currPage == page) return;
    currPage = page;
    currContent = engine::Ref<engine::RectTransform>(content);
    if (page == -1) {
        if (content->gameObject()->name() == "Content") {
            // Steps stop at both ends; the inner max keeps the range valid when no pages were
            // counted.
            page = std::clamp(cbp + (isTurnRight ? 1 : -1), 0, std::max(0, bikePages - 1));
            cbp = page;
        } else {
            page = 0;
        }
    } else {
        cbp = page;
    }
    // Page 2 puts the strip at minus two page widths.
    engine::Tweens::LocalMoveX(content, static_cast<float>(-page * pageWidth), 0.5f);
    engine::Transform* dots = RefitPanel ? RefitPanel->transform()->Find("ItmePanel/PageTags") : nullptr;
    if (!dots) return;
    // The dots' handlers hold a checked reference, so a tap after the strip is destroyed does
    // nothing.
    engine::Ref<engine::RectTransform> target(content);
    GarageUi::PageDots(
        dots, page, [](int) { return engine::Color(0.569f, 0.569f, 0.569f, 1); }, engine::Color(0.055f, 0.690f, 1, 1),
        [this, target](int to) {
            if (target) LoosenScroll(target.get(), true, to);
        });
}

void RefitManageUI::SaveRefitProgressDate() {
    if (const GameData* data = GameData::Instance()) data->WriteStored("refitIdStr");
}

// Restores the garage's own view at once and slides the panel out; the bars return only when the
// slide ends. closing_ makes a second tap during the slide harmless.
void RefitManageUI::OnCloseBtn() {
    if (closing_) return;
    closing_ = true;
    CarportUI* garage = CarportUI::Instance();
    if (garage) {
        garage->RefreshRefitInfo();
        garage->ShowRefitBikeInfo(0);
        GarageUi::Show(garage->transform(), "RefitBtn", true);
        GarageUi::Show(garage->albumBtn.get(), true);
    }
    engine::RectTransform* panel = RefitPanel.get();
    // If the page is destroyed before the slide ends, this reference is empty and the callback
    // returns early.
    engine::Ref<RefitManageUI> self(this);
    auto done = [self] {
        RefitManageUI* page = self.get();
        if (!page) return;
        // Runs OnDisable, which skips its own Close because closing_ is set; the call below then
        // brings back the bars.
        page->gameObject()->SetActive(false);
        page->Close();
    };
    if (!panel) return done();
    engine::Tweens::LocalMoveY(panel, -std::abs(rmy) - panel->sizeDelta().y, 0.5f).OnComplete(done);
}

// Shared end of both ways out. Without a garage there is nothing to restore.
void RefitManageUI::Close() {
    CarportUI* garage = CarportUI::Instance();
    if (!garage) return;
    // Skipped after OnCloseBtn, which has already done these steps before its slide.
    if (!closing_) {
        garage->RefreshRefitInfo();
        garage->ShowRefitBikeInfo(0);
        GarageUi::Show(garage->transform(), "RefitBtn", true);
        GarageUi::Show(garage->albumBtn.get(), true);
    }
    closing_ = true;
    // Each bar is activated first and then slid to the rest height the garage keeps for it,
    // undoing the hiding in OnEnable.
    for (auto [bar, rest] : {std::pair{garage->BottomPanel.get(), garage->bmy}, std::pair{garage->Btns.get(), garage->btnmy}}) {
        if (!bar) continue;
        bar->gameObject()->SetActive(true);
        engine::Tweens::LocalMoveY(bar, rest, 0.5f);
    }
}

}  // namespace zandrove
