/*
 * Builds a popup of diamond packs and keeps its prices in step with the store. The template makes
 * one row object per pack, and the list component later reads the same table through the same
 * filter and sort, so a row's index means the same pack in both places. The store's change event
 * rewrites the rows, and a tap hands its index on to the purchase. Closing is requested through
 * the popup event; the popup's destruction is what brings a waiting coin page back.
 */
#include "game/garage_shop/levels_currency/DiamondShopUI.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/garage_shop/levels_currency/CoinSiteUI.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/services/IAPManager.h"

namespace zandrove {

using engine::Vector2;

namespace {

// Distance from one row to the next; the row images are 10 shorter, which leaves a gap between
// neighbours.
constexpr float kRowHeight = 150.0f;

// BuildRows creates the objects under this name and Refresh finds them by it, so both must go
// through here.
std::string RowName(size_t index) { return "DiamondItem" + std::to_string(index); }

// Gives null when the row, the path or the Text component is absent, so callers test the result
// and skip that label.
engine::Text* TextOf(engine::Transform* row, const char* path) {
    engine::Transform* t = row ? row->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

void SetShown(engine::Transform* row, const char* path, bool shown) {
    if (engine::Transform* t = row ? row->Find(path) : nullptr) t->gameObject()->SetActive(shown);
}

}  // namespace

// ---------------------------------------------------------------- pack list

std::vector<InAppPurchaseDiamondEntity> DiamondItemListInit::Rows(
    const std::vector<InAppPurchaseDiamondEntity>& table) {
    std::vector<InAppPurchaseDiamondEntity> rows;
    for (const InAppPurchaseDiamondEntity& row : table)
        if (row.goodsID.find("gp") != std::string::npos) rows.push_back(row);
    // Packs with equal counts keep their table order, so a pack's index depends on the table
    // alone.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.count < b.count; });
    return rows;
}

void DiamondItemListInit::BuildRows(engine::GameObject* root, std::string_view path) {
    const IAPManager* store = IAPManager::instance.get().get();
    // Without a purchase service the count is 0: the list object is still made, with zero height
    // and no rows.
    const size_t n = store ? Rows(store->InAppPurchaseDiamond).size() : 0;
    PageBuilder::Element(root, path, Vector2(0, -40), Vector2(600, kRowHeight * static_cast<float>(n)))
        ->gameObject()
        ->AddComponent<DiamondItemListInit>();
    for (size_t i = 0; i < n; ++i) {
        const std::string row = std::string(path) + "/" + RowName(i);
        // Centres the column on the list's middle, first pack on top: three packs give y = 150, 0
        // and -150.
        const float y =
            (static_cast<float>(n) - 1.0f) * kRowHeight / 2.0f - static_cast<float>(i) * kRowHeight;
        PageBuilder::ImageAt(root, row, Vector2(0, y), Vector2(580, kRowHeight - 10));
        PageBuilder::TextAt(root, row + "/TopUI/Line2", Vector2(-120, 0), Vector2(260, 80), 36);
        // The button keeps only its index and looks the list up through its parents when tapped.
        PageBuilder::ButtonAt(root, row + "/BuyGoogleBtn", Vector2(170, 0), Vector2(200, 90),
                              [i](engine::GameObject* button) {
                                  auto* list = button->GetComponentInParent<DiamondItemListInit>();
                                  if (list) list->BuyPack(i);
                              });
        PageBuilder::TextAt(root, row + "/BuyGoogleBtn/Text", Vector2(0, 0), Vector2(200, 90), 32);
        PageBuilder::ImageAt(root, row + "/BuyAppleBtn", Vector2(170, 0), Vector2(200, 90));
    }
}

void DiamondItemListInit::Start() {
    IAPManager* store = IAPManager::instance.get().get();
    if (store) {
        // Copied before the first Refresh, which walks this list and would otherwise touch no row.
        list = Rows(store->InAppPurchaseDiamond);
        store->StoreChanged.AddListener(this, &DiamondItemListInit::Refresh);
    }
    Refresh();
}

// Undoes the subscription made in Start, so a later store change does not call into a destroyed
// list.
void DiamondItemListInit::OnDestroy() {
    if (IAPManager* store = IAPManager::instance.get().get())
        store->StoreChanged.RemoveListener(this, &DiamondItemListInit::Refresh);
}

void DiamondItemListInit::Refresh() {
    const IAPManager* store = IAPManager::instance.get().get();
    for (size_t i = 0; i < list.size(); ++i) {
        engine::Transform* row = transform()->Find(RowName(i));
        // The row objects were counted when the template was built; a pack without one is passed
        // over.
        if (!row) continue;
        if (engine::Text* count = TextOf(row, "TopUI/Line2")) count->SetText(std::to_string(list[i].count));
        SetShown(row, "BuyGoogleBtn", true);
        if (engine::Text* price = TextOf(row, "BuyGoogleBtn/Text"))
            price->SetText(store ? store->PriceText(list[i].goodsID) : std::string());
        SetShown(row, "BuyAppleBtn", false);
    }
}

void DiamondItemListInit::BuyPack(size_t index) {
    // Until Start has filled the list every index is out of range, so a tap that early buys
    // nothing.
    if (index >= list.size()) return;
    if (IAPManager* store = IAPManager::instance.get().get()) store->BuyProductID(list[index].goodsID);
}

// ---------------------------------------------------------------- popup

engine::Template DiamondShopUI::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        root->AddComponent<DiamondShopUI>();
        PageBuilder::Blocker(root, "", engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
        PageBuilder::ImageAt(root, "Panel", Vector2(0, 0), Vector2(660, 1000));
        PageBuilder::Label(root, "Panel/Title", "DiamondShop_Title", Vector2(0, 430), Vector2(560, 80), 40);
        PageBuilder::ButtonAt(root, "Panel/CloseBtn", Vector2(280, 430), Vector2(80, 80),
                              [](engine::GameObject* b) {
                                  if (auto* self = b->GetComponentInParent<DiamondShopUI>()) self->OnClose();
                              });
        DiamondItemListInit::BuildRows(root, "Panel/List");
    });
}

void DiamondShopUI::SetSelfPopBoxType() { selfPopBoxType = EnumPopBoxType::diamondShop; }

void DiamondShopUI::OnEnable() {
    UIPopBoxBase::OnEnable();
    // Arms the Back key again for this showing.
    isKeyEscapeClicked = false;
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.AddListener(this, &DiamondShopUI::OnKeyEscapeClicked);
}

void DiamondShopUI::OnDisable() {
    UIPopBoxBase::OnDisable();
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.RemoveListener(this, &DiamondShopUI::OnKeyEscapeClicked);
}

void DiamondShopUI::OnDestroy() {
    UIPopBoxBase::OnDestroy();
    // The coin top-up page hidden for the diamonds comes back, its price coloured anew.
    if (CoinSiteUI* site = CoinSiteUI::instance.get().get()) {
        site->RefreshBtnState();
        site->gameObject()->SetActive(true);
    }
}

void DiamondShopUI::OnKeyEscapeClicked() {
    // Later Back presses in the same showing are dropped; the close button calls OnClose directly
    // and ignores this flag.
    if (isKeyEscapeClicked) return;
    isKeyEscapeClicked = true;
    OnClose();
}

// Raises the close event for this popup kind and destroys nothing itself; without an event manager
// the call has no effect.
void DiamondShopUI::OnClose() {
    if (EventManager* events = EventManager::Instance.get().get())
        events->UIClosePopBox.Invoke(EnumPopBoxType::diamondShop);
}

}  // namespace zandrove
