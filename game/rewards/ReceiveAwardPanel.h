#pragma once
// The award panel a purchase shows over the current page: the item's icon and "x1". It scales in
// when told what it shows, and its OK (or the Back key, once) closes it.

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace zandrove {

class ReceiveAwardPanel : public engine::Behaviour {
  public:
    static constexpr const char* kTemplateName = "ReceiveAwardPanel";
    static constexpr float kAnimeSeconds = 0.3f;

    engine::Ref<engine::Transform> Panel;
    bool isKeyEscapeClicked = false;

    // A dim blocker with "Panel", its "Icon", "NumText" and "OkBtn".
    static engine::Template Template();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetAwardInfo(int itemId);
    void OnOkBtn();

  private:
    void OnKeyEscapeClicked();
    bool closing_ = false;
};

}  // namespace zandrove
