#pragma once
// A button of the main screen with a red point, a light strip that sweeps across it every 5 s and
// a red point that bounces every 4 s; the circle behind the red point pulses for ever. Each part
// may be absent. The red point's owner raises its show and hide events once per change.

#include "engine/core/Behaviour.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/types/EnumRedPointTipsType.h"

namespace zandrove {

class MainUIButton : public engine::Behaviour {
  public:
    static constexpr float kLightRate = 5.0f;
    static constexpr float kTipsRate = 4.0f;
    static constexpr float kCircleSeconds = 0.8f;

    bool isShowRedPointTips = false;
    EnumRedPointTipsType redPointTipsType = EnumRedPointTipsType::none;
    engine::Ref<engine::Transform> tipsCircle;
    engine::Ref<engine::Transform> tips;
    engine::Ref<engine::Transform> maskLight;

    void Awake() override;
    void Start() override;
    void OnDestroy() override {}

    void ShowTipsEffect();
    void HideTipsEffect();
    void MaskLightEffect();
    void TipsEffect();
    void TipsCircleEffect();

    // The shared highlights: a bounce played twice, an endless pulse of scale and alpha, and a
    // sweep along x in 0.8 s.
    static void Bounce(engine::Transform* element, const engine::Vector3& from, const engine::Vector3& to);
    static void Pulse(engine::Transform* element, float seconds);
    static void Sweep(engine::Transform* light, float from, float to);

    ZANDROVE_METHODS(MainUIButton, ZMETHOD(MainUIButton, MaskLightEffect), ZMETHOD(MainUIButton, TipsEffect))
};

}  // namespace zandrove
