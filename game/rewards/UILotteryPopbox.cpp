#include "game/rewards/UILotteryPopbox.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/EventManager.h"
#include "game/screens/hub/PageBuilder.h"

namespace zandrove {

engine::Template UILotteryPopbox::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        PageBuilder::Stretch(root, "");
        PageBuilder::Blocker(root, "bg", engine::Color(0.0f, 0.0f, 0.0f, 0.7f));
        root->AddComponent<UILotteryPopbox>();
        PageBuilder::Element(root, "Panel", engine::Vector2(0, 0), engine::Vector2(680, 900));
        PageBuilder::ImageAt(root, "Panel/Wheel", engine::Vector2(0, 80), engine::Vector2(560, 560))->SetRaycastTarget(false);
        PageBuilder::ButtonAt(root, "Panel/CloseBtn", engine::Vector2(290, 400), engine::Vector2(80, 80),
                              [](engine::GameObject* b) {
                                  if (auto* self = b->GetComponentInParent<UILotteryPopbox>()) self->OnCloseBtn();
                              });
    });
}

void UILotteryPopbox::OnCloseBtn() {
    if (EventManager* events = EventManager::Instance.get().get()) events->UIClosePopBox.Invoke(selfPopBoxType);
}

}  // namespace zandrove
