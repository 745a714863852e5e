#pragma once
// Two small widgets of many pages: a red point that pulses and bounces on its own
// (`Icon_tipsAnim`), and a button that shrinks while pressed (`BtnAnimation`).

#include "engine/core/Behaviour.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {
class Button;
struct PointerEventData;
}  // namespace engine

namespace zandrove {

class Icon_tipsAnim : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> circle;
    engine::Ref<engine::Transform> tips;
    float frequency = 0.8f;

    void Start() override;
    void TipsEffect();

    ZANDROVE_METHODS(Icon_tipsAnim, ZMETHOD(Icon_tipsAnim, TipsEffect))
};

class BtnAnimation : public engine::Behaviour {
  public:
    static constexpr float kPressedScale = 0.8f;

    engine::Ref<engine::Button> btn;
    float duration = 0.2f;

    void Start() override;
    void OnDisable() override;
    void ClickDown(engine::PointerEventData& data);
    void ClickUp(engine::PointerEventData& data);
};

}  // namespace zandrove
