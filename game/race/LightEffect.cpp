/*
 * Spins its object by a repeating timer, not by Update, at about 50 degrees a second.
 */
#include "game/race/LightEffect.h"

#include "engine/core/Transform.h"

namespace zandrove {

void LightEffect::Start() { InvokeRepeating("LightRotateEffect", 0.5f, 0.02f); }

void LightEffect::LightRotateEffect() {
    engine::Vector3 e = transform()->localEulerAngles();
    e.z += 1.0f;
    transform()->SetLocalEulerAngles(e);
}

}  // namespace zandrove
