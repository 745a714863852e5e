#pragma once
// The garage's first-visit skin guide: a hand that sweeps right to left to suggest a swipe, a first
// step that opens the bike tab and highlights the guide skin, and a last step on the highlighted copy
// that opens the skin and removes the guide.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace zandrove {

class ShopSkinTest : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> guide1;
    engine::Ref<engine::GameObject> guide2;
    engine::Ref<engine::GameObject> guide3;
    engine::Ref<engine::GameObject> hand;
    engine::Ref<engine::GameObject> pages;
    float hand_x = 0.0f;
    float cnt = 0.0f;
    std::vector<engine::Ref<engine::Image>> image;

    void Awake() override;
    void Update() override;
    void Guide1Click();
    void Guide3Click();
};

}  // namespace zandrove
