#pragma once
// The first race's tutorial overlay (the current one): four hint groups that the race's tutorial
// steps switch, a swinging hand, two animated hands ("Press", "Up") and the task panel whose two
// lines turn green with an arrow when done. The race calls SetTask1 and SetTask2; the rest of the
// overlay animates itself.

#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/liveops/GuideSwing.h"

namespace zandrove {

class UserGuideNew : public engine::Behaviour {
  public:
    static constexpr const char* kTemplateName = "UserGuideNew";
    static inline engine::WorldStatic<engine::Ref<UserGuideNew>> instance;

    engine::Ref<engine::GameObject> guide1, guide2, guide3, guide4;
    engine::Ref<engine::GameObject> hand;
    engine::Ref<engine::Animator> hand2, hand3;
    engine::Ref<engine::GameObject> indicator, bg, progress, bar, task;
    engine::Ref<engine::Text> text1, text2;
    engine::Ref<engine::Image> image1, image2;
    engine::Ref<engine::GameObject> arrow1, arrow2;
    GuideSwing swing;

    static engine::Template Template();

    void Start() override;
    void Update() override;
    // -1: the jump fell back (0/2, orange, no arrow); 0: one turn (1/2); 1: done (2/2, green, arrow).
    void SetTask1(int state);
    void SetTask2();

  private:
    void WriteTask1(const char* counter);
};

}  // namespace zandrove
