#pragma once
// The look of a rewarded-ad button: while no ad is ready its ad icon turns as a spinner, the button
// is off and a 9 s countdown stands beside the icon; once one is ready the icon shows the ad
// picture upright, the countdown goes and the button is on. It follows `ADEvent`, raised every
// frame by the ad service; without it the button keeps its "not ready" look.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace zandrove {

class ButtonUtil : public engine::Behaviour {
  public:
    static constexpr int kCountFrom = 9;
    static constexpr const char* kCountDownName = "AdCountDown(Clone)";

    engine::Ref<engine::Text> CountDownNum;
    engine::Ref<engine::Image> adtran;
    float RotateSpeed = 5.0f;
    int Count = 0;

    void OnEnable() override;
    void OnDisable() override;

    void ChangeBtnState(bool ready);
    void DestoryAdCountDownObj();
    void startCountDown();
    void timer();

    ZANDROVE_METHODS(ButtonUtil, ZMETHOD(ButtonUtil, timer))

  private:
    engine::Ref<engine::GameObject> countDown_;
};

}  // namespace zandrove
