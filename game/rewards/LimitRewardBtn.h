#pragma once
// The limited-time gift on the main menu: a bouncing gift over a bar that drains for a minute.
// Its first frame draws the gift and stamps the time of the offer; a tap opens the gift popup; the
// sixtieth tick of its timer, a minute later, removes it, as does any close of the popup. A gift
// with no item row (a first-time id of 0, say) is not offered: the button goes on its first frame.

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"
#include "engine/routine/Routine.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace zandrove {

class LimitRewardBtn : public engine::Behaviour {
    ZANDROVE_METHODS(LimitRewardBtn, ZMETHOD(LimitRewardBtn, timer))
  public:
    static constexpr const char* kTemplateName = "MainLimitRewardBtn";
    static constexpr int kTicks = 60;

    // The live button, or none.
    static inline engine::WorldStatic<engine::Ref<LimitRewardBtn>> instance;

    engine::Ref<engine::Image> bar;
    engine::Ref<engine::Transform> giftIcon;
    float fillAmount = 1.0f;
    int num = 0;
    int itemId = 0;

    // The gift button with its "bar" and "giftIcon".
    static engine::Template Template();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void showLimitRewardPage();
    void close();
    void timer();

  private:
    // The bounce: 40, 20, 30, 20, 25, 20, a rest, and again, while shown.
    engine::Routine giftEffect(int y);
    int ticks_ = 0;
};

}  // namespace zandrove
