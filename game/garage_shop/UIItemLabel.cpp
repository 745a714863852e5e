/*
 * Builds an item label out of UI elements and fills it from an item row. Build creates the
 * elements once and stores references to them; Init can then run again for another item, and it
 * sets the text and the visibility of the parts that item needs. The way the item is obtained
 * decides whether the lower part shows ad progress, a price or nothing.
 */
#include "game/garage_shop/UIItemLabel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/services/MorvaneSDK.h"

namespace zandrove {

using engine::Vector2;

namespace {

// With no active world there is no localisation service, so the term itself is shown untranslated.
std::string Term(std::string_view term) {
    engine::World* world = engine::World::Active();
    return world ? world->Get<engine::LocalizationService>().terms().Translate(term) : std::string(term);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->SetText(value);
}

// The quality's name is the term of its label.
const char* QualityTerm(itemQuality q) {
    switch (q) {
        case itemQuality::rare:
            return "rare";
        case itemQuality::epic:
            return "epic";
        case itemQuality::item:
            return "item";
        default:
            return "basic";
    }
}

void Show(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

}  // namespace

UIItemLabel* UIItemLabel::Build(engine::GameObject* root, std::string_view path) {
    // Process and Price are created at the same place under GainWay. Init shows at most one of
    // them, so they don't overlap.
    engine::GameObject* go = PageBuilder::ImageAt(root, path, Vector2(0, 0), Vector2(180, 220))->gameObject();
    auto* label = go->AddComponent<UIItemLabel>();
    label->itemName = engine::Ref<engine::Text>(PageBuilder::TextAt(go, "Name", Vector2(0, -80), Vector2(180, 40), 22));
    label->quality = engine::Ref<engine::Text>(PageBuilder::TextAt(go, "Quality", Vector2(0, 90), Vector2(180, 30), 18));
    engine::GameObject* way = PageBuilder::Element(go, "GainWay", Vector2(0, -130), Vector2(180, 50))->gameObject();
    label->gainWay = engine::Ref<engine::GameObject>(way);
    label->process = engine::Ref<engine::Text>(PageBuilder::TextAt(way, "Process", Vector2(0, 0), Vector2(120, 40), 22));
    label->price = engine::Ref<engine::Text>(PageBuilder::TextAt(way, "Price", Vector2(0, 0), Vector2(120, 40), 22));
    label->adMark = engine::Ref<engine::GameObject>(
        PageBuilder::ImageAt(way, "AdMark", Vector2(-70, 0), Vector2(36, 36))->gameObject());
    return label;
}

// Without showGainProcee the method stops after hiding GainWay, and the parts below it keep their
// state from the previous item.
void UIItemLabel::Init(const ItemEntity& item, bool showGainProcee) {
    itemID = item.itemID;
    SetText(itemName, Term(item.itemName));
    SetText(quality, Term(QualityTerm(item.itemQuality)));
    Show(gainWay.get(), showGainProcee);
    if (!showGainProcee) return;
    engine::GameObject* progressObject = process.get() ? process->gameObject() : nullptr;
    engine::GameObject* priceObject = price.get() ? price->gameObject() : nullptr;
    if (item.itemRewardType == itemRewardType::ad) {
        const GameData* data = GameData::Instance();
        const int watched = data ? data->GetSkinProgress(item.itemID) : 0;
        // For an ad skin the buy price is the number of ads to watch, not a sum of money.
        const int needed = static_cast<int>(item.itemBuyPrice);
        SetText(process, std::to_string(watched) + "/" + std::to_string(needed));
        // With 1 of 3 ads watched the text reads "1/3"; at 3 of 3 it is hidden while the ad mark
        // stays.
        Show(progressObject, watched < needed);
        Show(priceObject, false);
        Show(adMark.get(), true);
        // The last argument is "1" when one more ad completes the skin: 2 watched of 3 gives "1",
        // 1 of 3 gives "0".
        if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
            sdk->AdButtonExpose("任务弹窗", "观看视频领取", "皮肤", item.itemName, watched + 1 == needed ? "1" : "0");
    } else if (item.itemRewardType == itemRewardType::gold || item.itemRewardType == itemRewardType::diamond) {
        SetText(price, std::to_string(static_cast<int>(item.itemBuyPrice)));
        Show(priceObject, true);
        Show(progressObject, false);
        Show(adMark.get(), false);
    } else {
        // Other ways of obtaining an item, such as signup or stage, have nothing to show here, so
        // the part switched on above goes off again.
        Show(gainWay.get(), false);
    }
}

}  // namespace zandrove
