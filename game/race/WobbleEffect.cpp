/*
 * Derives a widget's scale afresh from a sine of real time, so no error builds up between frames.
 */
#include "game/race/WobbleEffect.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace zandrove {

void WobbleScale(engine::Transform* t, float base, float amplitude, float speed) {
    float s = base + amplitude *
                         engine::Mathf::Sin(static_cast<float>(engine::Time::realtimeSinceStartup()) * speed);
    t->SetLocalScale(engine::Vector3(s, s, 1.0f));
}

// At a speed of 6 one swing lasts 2π / 6, about 1.05 s.
void WobbleEffect::Update() { WobbleScale(transform(), 1.0f, 0.1f, speed); }

}  // namespace zandrove
