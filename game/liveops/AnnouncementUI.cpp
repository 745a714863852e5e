/*
 * Shows a notice with a coin and a diamond reward and pays it out on a single press. Start grows
 * the panel, picks the amounts by stage and writes them into the texts. GetReward passes those
 * same amounts to the hub, so the shown and the paid reward agree, then saves, shrinks the panel
 * and destroys the page.
 */
#include "game/liveops/AnnouncementUI.h"

#include <string>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

using engine::Vector2;

namespace {

// Shared by the opening, the closing and the delayed destroy, which has to last as long as the
// closing.
constexpr float kNoticeScaleTime = 0.3f;

// A missing panel, child or Text component makes this a no-op.
void SetText(engine::GameObject* panel, const char* child, const std::string& text) {
    engine::Transform* t = panel ? panel->transform()->Find(child) : nullptr;
    if (auto* label = t ? t->GetComponent<engine::Text>() : nullptr) label->SetText(text);
}

engine::Transform* Child(engine::GameObject* panel, const char* child) {
    return panel ? panel->transform()->Find(child) : nullptr;
}

}  // namespace

engine::Template AnnouncementUI::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        PageBuilder::Blocker(root, "", engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
        auto* page = root->AddComponent<AnnouncementUI>();
        page->Panel = PageBuilder::ImageAt(root, "Panel", Vector2(0, 0), Vector2(620, 640))->gameObject();
        PageBuilder::Label(root, "Panel/Title", "compensation_title", Vector2(0, 250), Vector2(560, 80), 40);
        PageBuilder::Label(root, "Panel/Content", "compensation_content", Vector2(0, 120), Vector2(560, 160));
        PageBuilder::ImageAt(root, "Panel/cicon", Vector2(-150, -40), Vector2(80, 80));
        PageBuilder::TextAt(root, "Panel/CoinText", Vector2(-150, -110), Vector2(200, 50), 32);
        PageBuilder::ImageAt(root, "Panel/dicon", Vector2(150, -40), Vector2(80, 80));
        PageBuilder::TextAt(root, "Panel/DimaText", Vector2(150, -110), Vector2(200, 50), 32);
        PageBuilder::ButtonAt(root, "Panel/GetBtn", Vector2(0, -230), Vector2(300, 100), [](engine::GameObject* b) {
            if (auto* self = b->GetComponentInParent<AnnouncementUI>()) self->GetReward();
        });
        PageBuilder::Label(root, "Panel/GetBtn/Text", "item", Vector2(0, -230), Vector2(300, 100), 36);
    });
}

void AnnouncementUI::Start() {
    if (Panel) {
        // Set to zero first, otherwise the tween to 1 would have nothing to grow from.
        Panel->transform()->SetLocalScale(engine::Vector3::zero());
        engine::Tweens::Scale(Panel->transform(), 1.0f, kNoticeScaleTime).SetEase(engine::Ease::OutBack);
    }
    const GameData* data = GameData::Instance();
    // Stage 2 gives 2000 and 100, stage 3 gives 5000 and 200. Without GameData the larger pair
    // applies.
    const bool early = data && data->CurrentStageLevel < 3;
    c = early ? 2000 : 5000;
    d = early ? 100 : 200;
    SetText(Panel.get(), "CoinText", std::to_string(c));
    SetText(Panel.get(), "DimaText", std::to_string(d));
}

void AnnouncementUI::GetReward() {
    // The button remains during the closing animation, so a second press could otherwise pay
    // again.
    if (claimed_) return;
    claimed_ = true;
    if (UIManager* hub = UIManager::Instance()) {
        // The effects get the icons' transforms while the panel still has its size, before the
        // shrink starts.
        hub->CreateCoinEffect(Child(Panel.get(), "cicon"), nullptr);
        hub->UpdateCoinsUI(c, true);
        hub->CreateDiamondEffect(Child(Panel.get(), "dicon"));
        hub->UpdateDiamondUI(d);
    }
    platform::PlayerPrefs::SetInt("isDeleteAll", 1);
    // Saved after the hub has been given the amounts, not before.
    if (GameData* data = GameData::Instance()) data->SaveData();
    if (Panel) engine::Tweens::Scale(Panel->transform(), 0.0f, kNoticeScaleTime).SetEase(engine::Ease::InBack);
    // Delayed so that the page outlives its closing animation.
    world().Destroy(gameObject(), kNoticeScaleTime);
}

}  // namespace zandrove
