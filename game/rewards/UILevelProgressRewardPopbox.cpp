#include "game/rewards/UILevelProgressRewardPopbox.h"

#include "engine/core/GameObject.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove {

engine::Template UILevelProgressRewardPopbox::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        PageBuilder::Stretch(root, "");
        PageBuilder::Blocker(root, "bg", engine::Color(0.0f, 0.0f, 0.0f, 0.7f));
        root->AddComponent<UILevelProgressRewardPopbox>();
        PageBuilder::Element(root, "Panel", engine::Vector2(0, 0), engine::Vector2(680, 700));
        PageBuilder::ButtonAt(root, "Panel/CloseBtn", engine::Vector2(0, -280), engine::Vector2(300, 100),
                              [](engine::GameObject* b) {
                                  if (auto* self = b->GetComponentInParent<UILevelProgressRewardPopbox>())
                                      self->OnCloseBtn();
                              });
    });
}

void UILevelProgressRewardPopbox::OnEnable() { OnPopBoxOpened(); }

void UILevelProgressRewardPopbox::OnCloseBtn() {
    if (UIManager* hub = UIManager::Instance()) {
        if (hub->ResultRewardsUI) hub->ResultRewardsUI->SetActive(false);
        hub->OnReturnMainWithoutPlayEffect();
    }
    DestroySelfDirect();
}

}  // namespace zandrove
