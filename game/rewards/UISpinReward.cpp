/*
 * Fills the spin wheel's reward card in two steps. SetItem or SetSkin picks the visible parts,
 * writes their texts and sets them to zero alpha; the matching DelayItemAnimation or
 * DelaySkinAnimation then fades the same parts to full alpha. The fade must follow its own setter,
 * because the two prize kinds use different parts and the other fade would leave some unseen. The
 * card's background keeps its alpha throughout.
 */
#include "game/rewards/UISpinReward.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/tables/RewardTables.h"
#include "game/rewards/LotterySystem.h"
#include "game/rewards/RewardLook.h"
#include "game/screens/hub/PageBuilder.h"

namespace zandrove {

using engine::Vector2;

namespace {

// Changes the alpha alone, so the colour a part was given survives for the fade. Accepts null, so
// callers can pass unchecked references.
void Transparent(engine::Graphic* graphic) {
    if (!graphic) return;
    engine::Color c = graphic->color();
    c.a = 0.0f;
    graphic->SetColor(c);
}

}  // namespace

engine::Template UISpinReward::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        PageBuilder::Element(root, "", Vector2(0, 0), Vector2(460, 520));
        auto* card = root->AddComponent<UISpinReward>();
        PageBuilder::ImageAt(root, "cardBG", Vector2(0, 0), Vector2(460, 520))->SetRaycastTarget(false);
        card->title = engine::Ref<engine::Text>(PageBuilder::Label(root, "title", "", Vector2(0, 210), Vector2(400, 60), 34));
        card->valueTypeBG = engine::Ref<engine::Image>(PageBuilder::ImageAt(root, "valueTypeBG", Vector2(0, -150), Vector2(160, 50)));
        card->valueTypeBG->SetRaycastTarget(false);
        card->itemValueType = engine::Ref<engine::Text>(
            PageBuilder::Label(root, "valueTypeBG/itemValueType", "", Vector2(0, 0), Vector2(160, 50), 26));
        card->skinName = engine::Ref<engine::Text>(PageBuilder::Label(root, "skinName", "", Vector2(0, -210), Vector2(400, 60), 34));
        card->skinName->gameObject()->AddComponent<engine::Outline>();
        // Sits 30 above skinName with both 60 high, so the two would overlap; the setters keep
        // only one of them active.
        card->amount = engine::Ref<engine::Text>(PageBuilder::TextAt(root, "amount", Vector2(0, -180), Vector2(400, 60), 34));
    });
}

void UISpinReward::SetItem(const SpinConfigEntity& config) {
    if (skinName) skinName->gameObject()->SetActive(false);
    // itemValueType is a child of this image and disappears with it.
    if (valueTypeBG) valueTypeBG->gameObject()->SetActive(false);
    GameData* data = GameData::Instance();
    // Without a row the card still shows the amount, with an empty name, and the title keeps its
    // earlier text.
    const ItemEntity* row = data ? data->GetItemById(config.itemID) : nullptr;
    if (amount) {
        amount->gameObject()->SetActive(true);
        const std::string name =
            row ? world().Get<engine::LocalizationService>().terms().Translate(row->itemName) : std::string();
        amount->SetText(name + " x" + std::to_string(LotterySystem::ShownAmount(config)));
    }
    if (row) RewardLook::SetTerm(title.get(), row->itemType);
    Transparent(title.get());
    Transparent(amount.get());
}

void UISpinReward::SetSkin(const ItemEntity& item) {
    if (skinName) skinName->gameObject()->SetActive(true);
    if (valueTypeBG) valueTypeBG->gameObject()->SetActive(true);
    if (amount) amount->gameObject()->SetActive(false);
    // Runs before the loop below, which zeroes the alpha last so that painting cannot bring a part
    // back into view early.
    RewardLook::PaintQuality(item.itemQuality, valueTypeBG.get(), skinName.get());
    RewardLook::SetTerm(itemValueType.get(), RewardLook::QualityTerm(item.itemQuality));
    RewardLook::SetTerm(skinName.get(), item.itemName);
    RewardLook::SetTerm(title.get(), item.itemType);
    // The casts give the list one element type, as Text and Image pointers alone would not deduce
    // one. DelaySkinAnimation walks the same four parts; one added here but not there would stay
    // invisible.
    for (engine::Graphic* g : {static_cast<engine::Graphic*>(title.get()), static_cast<engine::Graphic*>(skinName.get()),
                               static_cast<engine::Graphic*>(itemValueType.get()),
                               static_cast<engine::Graphic*>(valueTypeBG.get())})
        Transparent(g);
}

void UISpinReward::DelayItemAnimation() {
    for (engine::Graphic* g : {static_cast<engine::Graphic*>(title.get()), static_cast<engine::Graphic*>(amount.get())})
        if (g) engine::Tweens::Fade(g, 1.0f, kFadeSeconds);
}

void UISpinReward::DelaySkinAnimation() {
    for (engine::Graphic* g : {static_cast<engine::Graphic*>(title.get()), static_cast<engine::Graphic*>(skinName.get()),
                               static_cast<engine::Graphic*>(itemValueType.get()),
                               static_cast<engine::Graphic*>(valueTypeBG.get())})
        if (g) engine::Tweens::Fade(g, 1.0f, kFadeSeconds);
}

}  // namespace zandrove
