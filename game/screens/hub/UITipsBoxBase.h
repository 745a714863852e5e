#pragma once
// The base of a queued tips box: like a popup page, it declares its kind, scales in when shown
// and out when closed, and reports opened and closed to the tips-box host; it never locks input.

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/tween/Ease.h"
#include "game/types/EnumTipsBoxType.h"

namespace zandrove {

std::string TipsBoxKindName(EnumTipsBoxType kind);

class UITipsBoxBase : public engine::Behaviour {
  public:
    static constexpr float defaultAnimeTime = 0.3f;

    EnumTipsBoxType selfTipsBoxType = EnumTipsBoxType::none;
    std::function<void()> OnDestroyCallback;

    void Awake() override { SetSelfTipsBoxType(); }
    void Start() override {}
    void OnEnable() override;
    virtual void OnTipsBoxOpened();
    virtual void CloseTipsBox();
    virtual void SetSelfTipsBoxType() = 0;
    void OnDisable() override;
    void OnDestroy() override {}

    void DestroySelf();

  private:
    void ScaleTo(float end, engine::Ease ease, void (UITipsBoxBase::*then)());
};

}  // namespace zandrove
