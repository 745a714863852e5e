/*
 * Builds the remove-ads offer and the thanks popup from one shared layout. Each Template hands the
 * engine a function that adds the page component and its children to a root object; the offer then
 * adds its buy button and price text. Start fills in the price from the store, and the close
 * buttons only raise a click notice through EventManager.
 */
#include "game/services/NoADUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/services/IAPManager.h"

namespace zandrove {

using engine::Vector2;

namespace {

// The dim, the panel with its title and text, and a close button calling the page's close.
template <class Page>
Page* BuildPopup(engine::GameObject* root, const char* title, const char* content, float height) {
    auto* page = root->AddComponent<Page>();
    PageBuilder::Blocker(root, "", engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    PageBuilder::ImageAt(root, "Panel", Vector2(0, 0), Vector2(620, height));
    // Positions follow the panel height: at 640 the title sits at y 250 and the close button at
    // 270, at 560 they sit at 210 and 230.
    PageBuilder::Label(root, "Panel/Title", title, Vector2(0, height / 2 - 70), Vector2(560, 80), 40);
    PageBuilder::Label(root, "Panel/Content", content, Vector2(0, 40), Vector2(560, 200));
    PageBuilder::ButtonAt(root, "Panel/CloseBtn", Vector2(250, height / 2 - 50), Vector2(80, 80),
                          [](engine::GameObject* button) {
                              // The handler holds no page pointer; it finds the page from the
                              // button's parents at the click, and does nothing if there is none.
                              if (auto* self = button->GetComponentInParent<Page>()) self->OnCloseBtn();
                          });
    return page;
}

// The popup does not close itself: listeners of UIClicked act on the type. Without an EventManager
// the click is dropped.
void RaiseClicked(UIClickType type) {
    if (EventManager* events = EventManager::Instance.get().get()) events->UIClicked.Invoke(type);
}

}  // namespace

engine::Template NoADUI::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        NoADUI* page = BuildPopup<NoADUI>(root, "NoAD_Title", "NoAD_Content", 640);
        PageBuilder::ButtonAt(root, "Panel/BuyBtn", Vector2(0, -200), Vector2(320, 100),
                              [](engine::GameObject* b) {
                                  if (auto* self = b->GetComponentInParent<NoADUI>()) self->OnBuyBtn();
                              });
        // Kept as a reference so that Start can write the price later.
        page->PriceText = engine::Ref<engine::Text>(
            PageBuilder::TextAt(root, "Panel/BuyBtn/PriceText", Vector2(0, 0), Vector2(320, 100), 36));
    });
}

void NoADUI::SetSelfPopBoxType() { selfPopBoxType = EnumPopBoxType::noAD; }

void NoADUI::Start() {
    UIPopBoxBase::Start();
    const IAPManager* store = IAPManager::instance.get().get();
    // Without a store the text is cleared, so no placeholder price is left showing.
    if (engine::Text* price = PriceText.get())
        price->SetText(store ? store->PriceText(store->productIds.removeAdsId) : std::string());
}

void NoADUI::OnBuyBtn() {
    if (IAPManager* store = IAPManager::instance.get().get()) store->BuyNonConsumable();
}

void NoADUI::OnCloseBtn() { RaiseClicked(UIClickType::closeNoADPage); }

engine::Template PurchasSuccess::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        BuildPopup<PurchasSuccess>(root, "PurchasSuccess_Title", "PurchasSuccess_Content", 560);
    });
}

void PurchasSuccess::SetSelfPopBoxType() { selfPopBoxType = EnumPopBoxType::purchasSuccess; }

void PurchasSuccess::OnCloseBtn() { RaiseClicked(UIClickType::closePurchasSuccessPage); }

}  // namespace zandrove
