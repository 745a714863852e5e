#pragma once
// The N2O gauge of the race HUD. Every 100 fuel is a tier: the ring fills once per tier and its
// colour cycles through three; the text shows the tier ("x3", "MAX" from tier 100). The arrow is
// mirrored in the air and turns a little at every change; while the rider dashes with the overlay
// the text and a glow go from blue to orange with the speed above the base speed. The gauge redraws
// only when the fuel changes.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

namespace zandrove {

class SpeedEnergy : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> burn_go;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> enengryArrow;
    engine::Ref<engine::Image> mask;
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::CanvasGroup> bgBurn;
    // The arrow's turn per change, in tenths of a degree.
    float speed = 0.0f;
    int tier = 0;
    engine::Ref<engine::Outline> oline;
    engine::Color blue;
    engine::Color orange;
    engine::Color outLineCo;
    // One colour per tier, in a cycle of three.
    std::vector<engine::Color> NosSpriteList;
    float sp = 0.0f;
    float bsp = 0.0f;
    float rate = 0.0f;
    engine::Color text_color;
    engine::Color oline_color;
    float oldVal = -1.0f;

    void Awake() override;
    void Start() override;
    void UpdateN2o(float val);

  private:
    void Rings(int i, float val);
    void Glow();
};

}  // namespace zandrove
