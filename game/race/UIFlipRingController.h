#pragma once
// The flip ring of the race HUD: while the rider is in the air the ring and its icon turn with the
// jump's accumulated rotation; the icon shows a spin or a flip.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace zandrove {

class UIFlipRingController : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> rotationTF;
    engine::Ref<engine::Image> rotationIconTF;
    engine::SpritePtr forwardBackIcon;
    engine::SpritePtr leftRightIcon;

    void Refresh();
};

}  // namespace zandrove
