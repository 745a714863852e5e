#pragma once
// The overlay of a player's first jump death, shown instead of the revive offer's timer: after 240
// frames a next prompt fades in, and its button hides the overlay and offers the revive.

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace zandrove {

class UserGuide01 : public engine::Behaviour {
  public:
    static constexpr const char* kTemplateName = "UserGuide01";
    static constexpr int kPromptFrames = 240;

    engine::Ref<engine::GameObject> nextObj;  // the "next" prompt with its text
    engine::Ref<engine::Button> nextBtn;
    float fadeTime = 0.5f;
    int stg3_cnt = 0;
    bool isUpdate = false;

    // A dim with the prompt "nextObj" (hidden) and the button "nextBtn".
    static engine::Template Template();

    void Start() override;
    void Update() override;
    void OnNext();
};

}  // namespace zandrove
