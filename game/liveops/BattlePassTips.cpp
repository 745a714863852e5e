/*
 * Runs a popup that shows one of three panels, chosen by the battlePassTipsType of the current
 * BattlePassUI. Template builds all three inactive; OnEnable reads the kind, activates the panel
 * of that name and grows it, so the kind has to be set before the popup is instantiated. The
 * closing paths meet in OnClose, which resets the kind at once and destroys the popup when the
 * shrink is over. Buying just starts the store's purchase and leaves the popup open.
 */
#include "game/liveops/BattlePassTips.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/Text.h"
#include "game/liveops/BattlePassUI.h"
#include "game/liveops/LiveOpsParts.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/services/IAPManager.h"

namespace zandrove {

using engine::Vector2;
using liveops::Events;
using Kind = BattlePassUI::BattlePassTipsType;

namespace {

BattlePassTips* Tips(engine::GameObject* b) { return b ? b->GetComponentInParent<BattlePassTips>() : nullptr; }

void Bind(engine::GameObject* root, const std::string& path, Vector2 at, const char* term, void (BattlePassTips::*op)()) {
    // The button keeps the method and looks up its BattlePassTips when tapped, so the template
    // holds no pointer to a particular popup.
    engine::Button* button = PageBuilder::ButtonAt(root, path, at, Vector2(260, 90), [op](engine::GameObject* b) {
        if (BattlePassTips* tips = Tips(b)) (tips->*op)();
    });
    // A null term means no caption here: BuyBtn gets its Price text instead and CloseBtn has none.
    if (term) PageBuilder::Label(button->gameObject(), "Text", term, Vector2(0, 0), Vector2(260, 90), 28);
}

// Template names each panel with this string and OnEnable finds it by the same one; with "bp_" in
// front it is also the panel's text term, so a renamed kind needs a new term as well.
const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::BuyHighRewardTips: return "BuyHighRewardTips";
        case Kind::ExpDescTips: return "ExpDescTips";
        case Kind::BuySuccessTips: return "BuySuccessTips";
        case Kind::none: break;
    }
    return "";
}

}  // namespace

engine::Template BattlePassTips::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        PageBuilder::Stretch(root, "");
        auto* tips = root->AddComponent<BattlePassTips>();
        // The root's own button stays disabled: only the panels' buttons act.
        PageBuilder::ButtonAt(root, "", Vector2(0, 0), Vector2(750, 1334), [](engine::GameObject*) {});
        PageBuilder::Blocker(root, "Mask", engine::Color(0, 0, 0, 0.7f));
        for (Kind kind : {Kind::BuyHighRewardTips, Kind::ExpDescTips, Kind::BuySuccessTips}) {
            const std::string name = KindName(kind);
            engine::GameObject* panel = PageBuilder::ImageAt(root, name, Vector2(0, 0), Vector2(600, 700))->gameObject();
            PageBuilder::Label(panel, "Text", "bp_" + name, Vector2(0, 120), Vector2(520, 300), 28);
            if (kind == Kind::BuyHighRewardTips) {
                Bind(panel, "BuyBtn", Vector2(0, -200), nullptr, &BattlePassTips::OnBuyBtn);
                // The template's own text, until the store tells the price.
                engine::Text* shown = PageBuilder::TextAt(panel, "BuyBtn/Price", Vector2(0, 0), Vector2(260, 90), 30);
                shown->SetText(root->world().Get<engine::LocalizationService>().terms().Translate("bp_price"));
                tips->price = engine::Ref<engine::Text>(shown);
                Bind(panel, "CloseBtn", Vector2(260, 310), nullptr, &BattlePassTips::OnClose);
            } else {
                Bind(panel, "OkBtn", Vector2(0, -240), "OK", &BattlePassTips::OnOkBtn);
            }
            panel->SetActive(false);
        }
    });
}

void BattlePassTips::OnEnable() {
    if (EventManager* events = Events()) events->KeyEscapeClicked.AddListener(this, &BattlePassTips::OnKeyEscapeClicked);
    const BattlePassUI* page = BattlePassUI::instance.get().get();
    const Kind kind = page ? page->battlePassTipsType : Kind::none;
    if (kind == Kind::BuyHighRewardTips) {
        if (auto* own = gameObject()->GetComponent<engine::Button>()) own->SetInteractable(false);
        const IAPManager* store = IAPManager::instance.get().get();
        // Without an open store or a price from it, the translated text set in Template stays.
        if (store && store->isOpenPurchasing)
            if (engine::Text* text = price.get()) {
                const std::string shown = store->PriceText(store->productIds.battlePassAdvanceId);
                if (!shown.empty()) text->SetText(shown);
            }
    }
    isKeyEscapeClicked = false;
    engine::Transform* middle = transform()->Find(KindName(kind));
    MiddleTs = engine::Ref<engine::Transform>(middle);
    if (!middle) return;
    // Shrunk to nothing before activation, so the panel does not appear at full size ahead of the
    // growth.
    middle->SetLocalScale(engine::Vector3(0, 0, 0));
    middle->gameObject()->SetActive(true);
    engine::Tweens::Scale(middle, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
}

void BattlePassTips::OnDisable() {
    if (EventManager* events = Events()) events->KeyEscapeClicked.RemoveListener(this, &BattlePassTips::OnKeyEscapeClicked);
}

void BattlePassTips::OnClose() {
    if (closing_) return;
    closing_ = true;
    // Reset now rather than in OnComplete: OnAdvanceBought closes this popup and opens the next at
    // once, and a late reset would wipe the new popup's kind.
    if (BattlePassUI* page = BattlePassUI::instance.get().get()) page->battlePassTipsType = Kind::none;
    engine::Transform* middle = MiddleTs.get();
    // With no panel found there is nothing to shrink, and no tween would end to destroy the popup.
    if (!middle) {
        world().Destroy(gameObject());
        return;
    }
    engine::Tweens::Kill(middle);
    engine::Ref<BattlePassTips> self(this);
    engine::Tweens::Scale(middle, 0.0f, 0.3f).SetEase(engine::Ease::InBack).OnComplete([self] {
        if (BattlePassTips* tips = self.get()) tips->world().Destroy(tips->gameObject());
    });
}

void BattlePassTips::OnOkBtn() {
    // After a purchase this hides the unlock button on the page; without one RefreshUI returns
    // early and changes nothing.
    if (BattlePassUI* page = BattlePassUI::instance.get().get()) page->RefreshUI();
    OnClose();
}

void BattlePassTips::OnBuyBtn() {
    if (IAPManager* store = IAPManager::instance.get().get()) store->BuyHighReward();
}

void BattlePassTips::OnKeyEscapeClicked() {
    if (isKeyEscapeClicked) return;
    isKeyEscapeClicked = true;
    OnClose();
}

}  // namespace zandrove
