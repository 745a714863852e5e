#pragma once
// The COPPA page: an age notice for players in the United States, shown on the main scene's first
// frame when the configuration switches it on. Accepting marks the player as age-restricted for the
// ad SDK and is remembered; declining quits the app (and asks again at the next start).

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace zandrove {

class CoppaUI : public engine::Behaviour {
  public:
    static constexpr const char* kTemplateName = "CoppaUI";
    static constexpr float kTweenSeconds = 0.3f;

    engine::Ref<engine::Transform> Content;  // the dialog that scales in and out

    // "Content" with "OKBtn", "CancelBtn", "PolicyBtn" and "LicenseBtn".
    static engine::Template Template();

    // When shown: the dialog pops in and the page reports that it was seen.
    void OnEnable() override;
    // The handler of the page's buttons, by the clicked object's name.
    void OnClick(engine::GameObject* obj);
    // Scales the dialog away; the page is destroyed when that ends.
    void Close();

  private:
    bool closing_ = false;
};

}  // namespace zandrove
