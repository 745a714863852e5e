/*
 * Builds an item row and fills it from one ItemEntity. The template lays out the label and its
 * button as siblings; Init then sets quality, name and icon, and passes the item to ShowGain when
 * the caller wants the way to get it shown. ShowGain chooses icon and text by reward type and has
 * SetRowButton adapt the neighbouring button, which is found by its position in the row. The order
 * in which the template creates children is therefore something the other methods depend on.
 */
#include "game/garage_shop/shop/UIItemLabel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/race/UIConfig.h"
#include "game/services/MorvaneSDK.h"

namespace zandrove {

using engine::Vector2;

namespace {

// Scales 0..255 channels to 0..1 floats: 255 becomes 1.0 and 51 becomes 0.2.
engine::Color FromBytes(const engine::Color32& c) {
    return engine::Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
}

}  // namespace

engine::Template UIItemLabel::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        PageBuilder::Element(root, "", Vector2(0, 0), Vector2(500, 160));
        // Has to be created before "Btn": SetRowButton takes the row's child 1 as the button, so
        // another sibling placed ahead of it would receive the changes instead.
        engine::Image* bg = PageBuilder::ImageAt(root, "UIItemLabel", Vector2(-100, 0), Vector2(300, 150));
        auto* label = bg->gameObject()->AddComponent<UIItemLabel>();
        label->self = engine::Ref<engine::Image>(bg);
        label->qualityLabelBG = engine::Ref<engine::Image>(
            PageBuilder::ImageAt(root, "UIItemLabel/QualityBG", Vector2(0, 55), Vector2(280, 40)));
        label->qualityLabel = engine::Ref<engine::Text>(
            PageBuilder::TextAt(root, "UIItemLabel/QualityBG/Name", Vector2(0, 0), Vector2(280, 40), 24));
        label->itemIcon = engine::Ref<engine::Image>(
            PageBuilder::ImageAt(root, "UIItemLabel/Icon", Vector2(0, -10), Vector2(90, 90)));
        engine::GameObject* gain = PageBuilder::Element(root, "UIItemLabel/Gain", Vector2(0, -60), Vector2(280, 36))
                                       ->gameObject();
        label->gainGO = engine::Ref<engine::GameObject>(gain);
        label->gainIcon = engine::Ref<engine::Image>(
            PageBuilder::ImageAt(root, "UIItemLabel/Gain/Icon", Vector2(-60, 0), Vector2(36, 36)));
        label->gainLabel = engine::Ref<engine::Text>(
            PageBuilder::TextAt(root, "UIItemLabel/Gain/Text", Vector2(30, 0), Vector2(160, 36), 24));
        PageBuilder::ButtonAt(root, "Btn", Vector2(150, 0), Vector2(160, 80), [](engine::GameObject*) {});
        // Icon, AdMark and Mark are created in the order of the indices 0, 1 and 2 that
        // SetRowButton uses.
        PageBuilder::ImageAt(root, "Btn/Icon", Vector2(0, 0), Vector2(50, 50));
        PageBuilder::ImageAt(root, "Btn/AdMark", Vector2(-40, 0), Vector2(40, 40));
        PageBuilder::ImageAt(root, "Btn/Mark", Vector2(60, 30), Vector2(30, 30));
    });
}

// The quality look needs the config and both images; name, icon and gain block are each filled
// independently, so one missing part leaves the others working.
void UIItemLabel::Init(const ItemEntity& item, bool showGainProcee) {
    const UIConfig* config = UIConfig::Instance.get().get();
    engine::Image* bg = qualityLabelBG.get();
    engine::Image* back = self.get();
    if (config && bg && back) {
        switch (item.itemQuality) {
            case itemQuality::basic:
                bg->SetColor(FromBytes(config->colorItemQualityBasic));
                back->SetSprite(config->itemBGBasic);
                break;
            case itemQuality::rare:
                bg->SetColor(FromBytes(config->colorItemQualityRare));
                back->SetSprite(config->itemBGRare);
                break;
            case itemQuality::epic:
                bg->SetColor(FromBytes(config->colorItemQualityEpic));
                back->SetSprite(config->itemBGEpic);
                break;
            default:
                break;
        }
    }
    if (engine::Text* name = qualityLabel.get())
        name->SetText(world().Get<engine::LocalizationService>().terms().Translate(item.itemName));
    GameData* data = GameData::Instance();
    if (engine::Image* icon = itemIcon.get(); icon && data) icon->SetSprite(data->GetBikeRiderIconById(item.itemID));
    engine::GameObject* gain = gainGO.get();
    if (!gain) return;
    // Switched on before ShowGain runs, because ShowGain may switch the block off again. With
    // showGainProcee false the row's button is left as it was.
    gain->SetActive(showGainProcee);
    if (showGainProcee) ShowGain(item);
}

// Needs gainGO to be set: Init checks it first, and the branches below use it without another
// test.
void UIItemLabel::ShowGain(const ItemEntity& item) {
    const UIConfig* config = UIConfig::Instance.get().get();
    const GameData* data = GameData::Instance();
    engine::GameObject* gain = gainGO.get();
    switch (item.itemRewardType) {
        case itemRewardType::ad: {
            const int watched = data ? data->GetSkinProgress(item.itemID) : 0;
            if (gainIcon && config) gainIcon->SetSprite(config->iconAD);
            if (gainLabel) gainLabel->SetText(std::to_string(watched) + "/" + engine::ToString(item.itemBuyPrice));
            // For an ad item itemBuyPrice is the number of ads to watch. With a price of 3, one
            // watched ad keeps the block visible, while three hide it and skip the exposure
            // report.
            if (item.itemBuyPrice <= static_cast<float>(watched)) {
                gain->SetActive(false);
            } else if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get()) {
                // True when a single ad is left: price 3 with 2 watched gives 3 == 2 + 1, reported
                // as "1".
                const bool last = item.itemBuyPrice == static_cast<float>(watched + 1);
                sdk->AdButtonExpose("任务弹窗", "观看视频领取", "皮肤", item.itemName, last ? "1" : "0");
            }
            SetRowButton(true);
            return;
        }
        case itemRewardType::gold:
        case itemRewardType::diamond:
            if (gainIcon && config)
                gainIcon->SetSprite(item.itemRewardType == itemRewardType::gold ? config->iconGold : config->iconDiamond);
            if (gainLabel) gainLabel->SetText(engine::ToString(item.itemBuyPrice));
            SetRowButton(false);
            return;
        default:
            gain->SetActive(false);
            return;
    }
}

void UIItemLabel::SetRowButton(bool adMarks) {
    engine::Transform* row = transform()->parent();
    engine::Transform* button = row && row->childCount() > 1 ? row->GetChild(1) : nullptr;
    if (!button) return;
    if (button->childCount() > 1) button->GetChild(1)->gameObject()->SetActive(adMarks);
    // Gold and diamond rows make the button pressable; ad rows leave its interactable state alone.
    if (!adMarks)
        if (auto* tap = button->gameObject()->GetComponent<engine::Button>()) tap->SetInteractable(true);
    if (button->childCount() > 0) {
        engine::Transform* icon = button->GetChild(0);
        const engine::Vector3 p = icon->localPosition();
        // Moves the icon 20 units right to make room for the ad mark, and back to the centre
        // without it. Setting x outright, not adding to it, keeps repeated calls from drifting.
        icon->SetLocalPosition(engine::Vector3(adMarks ? 20.0f : 0.0f, p.y, p.z));
    }
    if (button->childCount() > 2) button->GetChild(2)->gameObject()->SetActive(adMarks);
}

}  // namespace zandrove
