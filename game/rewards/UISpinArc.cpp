/*
 * Builds one wheel arc and switches it between a skin look and an item look. Template creates both
 * sets of parts without hiding either, so ShowSkin or ShowItem must run to pick one. Each turns
 * the other's parts off and its own on, so the same arc can change from one kind to the other.
 */
#include "game/rewards/UISpinArc.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/tables/RewardTables.h"
#include "game/rewards/LotterySystem.h"
#include "game/screens/hub/PageBuilder.h"

namespace zandrove {

using engine::Vector2;

engine::Template UISpinArc::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        // The arc's own centre is the wheel's: its parts sit up the arc's centre line.
        PageBuilder::Element(root, "", Vector2(0, 0), Vector2(10, 10));
        auto* arc = root->AddComponent<UISpinArc>();
        arc->BG = engine::Ref<engine::Image>(PageBuilder::ImageAt(root, "BG", Vector2(0, 140), Vector2(290, 280)));
        arc->BG->SetRaycastTarget(false);
        arc->skin = engine::Ref<engine::GameObject>(PageBuilder::Element(root, "skin", Vector2(0, 180), Vector2(120, 120))->gameObject());
        // A child of skin, so switching skin on or off carries the icon with it.
        arc->skinIcon = engine::Ref<engine::Image>(PageBuilder::ImageAt(root, "skin/skinIcon", Vector2(0, 0), Vector2(120, 120)));
        arc->skinIcon->SetRaycastTarget(false);
        arc->item = engine::Ref<engine::Image>(PageBuilder::ImageAt(root, "item", Vector2(0, 190), Vector2(100, 100)));
        arc->item->SetRaycastTarget(false);
        arc->amount = engine::Ref<engine::Text>(PageBuilder::TextAt(root, "amount", Vector2(0, 110), Vector2(160, 50), 30));
    });
}

void UISpinArc::ShowSkin(const engine::SpritePtr& icon, const engine::SpritePtr& background) {
    if (skin) skin->SetActive(true);
    if (item) item->gameObject()->SetActive(false);
    if (amount) amount->gameObject()->SetActive(false);
    if (skinIcon) skinIcon->SetSprite(icon);
    // An empty background leaves the current sprite, while an empty icon is still handed to the
    // image.
    if (BG && background) BG->SetSprite(background);
}

void UISpinArc::ShowItem(const SpinConfigEntity& config, const engine::SpritePtr& icon,
                         const engine::SpritePtr& background) {
    if (skin) skin->SetActive(false);
    if (item) {
        item->gameObject()->SetActive(true);
        item->SetSprite(icon);
    }
    if (amount) {
        amount->gameObject()->SetActive(true);
        // UISpinReward::SetItem takes its number from the same function, so the wheel and the card
        // agree on a prize's amount.
        amount->SetText("x" + std::to_string(LotterySystem::ShownAmount(config)));
    }
    if (BG && background) BG->SetSprite(background);
}

}  // namespace zandrove
