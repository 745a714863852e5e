#pragma once
// A stamina change floating up from where the finger is: the amount ("+" before a gain), rising
// 50 units over half a second while it fades in tenths, then gone.

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace zandrove {

class UIStaminaEffect : public engine::Behaviour {
    ZANDROVE_METHODS(UIStaminaEffect, ZMETHOD(UIStaminaEffect, FadeStep))

  public:
    static constexpr std::string_view kTemplateName = "UI/UIStaminaEffect";
    engine::Ref<engine::Text> Info;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float YChange = 50.0f;
    float ChangeTime = 0.5f;

    void Play(int amount);
    // One tenth less alpha, stopping at 0.
    void FadeStep();

    // "Info" over a canvas group.
    static void Builder(engine::GameObject* root);
};

}  // namespace zandrove
