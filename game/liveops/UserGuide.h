#pragma once
// The older tutorial overlay: the same four hint groups and swinging hand as the current one, with
// a progress bar whose horizontal scale the landing step counts down. It stays hidden until the
// race's tutorial shows it.

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldStatic.h"
#include "game/liveops/GuideSwing.h"

namespace zandrove {

class UserGuide : public engine::Behaviour {
  public:
    static constexpr const char* kTemplateName = "UserGuide";
    static inline engine::WorldStatic<engine::Ref<UserGuide>> instance;

    engine::Ref<engine::GameObject> guide1, guide2, guide3, guide4;
    engine::Ref<engine::GameObject> hand, indicator, bg;
    engine::Ref<engine::Transform> progress;
    engine::Ref<engine::GameObject> bar;
    GuideSwing swing;

    static engine::Template Template();

    void Start() override;
    void Update() override;
};

}  // namespace zandrove
