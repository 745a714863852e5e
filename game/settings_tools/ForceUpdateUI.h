#pragma once
// The forced-update page: the loading scene places it when the build is older than the version the
// content server requires. It blocks the start-up for good and sends the player to the app's store
// page; it has no other action and never closes.

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace zandrove {

class ForceUpdateUI : public engine::Behaviour {
  public:
    static constexpr const char* kTemplateName = "ForceUpdateUI";
    static constexpr float kShowSeconds = 0.3f;

    engine::Ref<engine::Transform> Content;  // the dialog

    // "Content" with its texts and "UpdateBtn".
    static engine::Template Template();

    // When shown: the dialog scales in from nothing.
    void OnEnable() override;
    // "UpdateBtn" opens the store page, reports the click and remembers it; the page stays.
    void OnClickBtn(engine::GameObject* obj);
};

}  // namespace zandrove
