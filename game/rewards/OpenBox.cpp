#include "game/rewards/OpenBox.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/ui/Image.h"
#include "game/screens/hub/PageBuilder.h"

namespace zandrove {

using engine::Vector2;

engine::Template OpenBox::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        root->AddComponent<OpenBox>();
        PageBuilder::Blocker(root, "", engine::Color(0.0f, 0.0f, 0.0f, 0.7f));
        PageBuilder::ImageAt(root, "Boxs/Box_close", Vector2(0, 100), Vector2(360, 360));
        PageBuilder::ImageAt(root, "Boxs/Box_Open", Vector2(0, 100), Vector2(360, 360))
            ->gameObject()
            ->SetActive(false);
        PageBuilder::Stretch(root, "Rewards");
        PageBuilder::ButtonAt(root, "GetRewardsBtn", Vector2(0, -420), Vector2(260, 90), [](engine::GameObject* b) {
            if (auto* box = b->GetComponentInParent<OpenBox>()) box->OnGetRewardsBtn();
        });
        root->AddComponent<engine::Animator>()->SetEnabled(false);
    });
}

void OpenBox::Awake() { instance = engine::Ref<OpenBox>(this); }

void OpenBox::SetBoxType(int type) {
    if (type < 1 || type > 3) {
        engine::Debug::LogWarning("OpenBox: no box type " + std::to_string(type) + "; keeping " +
                                  std::to_string(boxType));
        return;
    }
    boxType = type;
}

}  // namespace zandrove

namespace zandrove {

void OpenBox::OnGetRewardsBtn() {
    if (taken_) return;
    taken_ = true;
    OnGetBoxRewards.Invoke();
    world().Destroy(gameObject());
}

}  // namespace zandrove
