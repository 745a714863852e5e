#pragma once
// What the race HUD's widgets share: the outline colours of their texts, the blend toward the dash
// glow, and the turn of a needle or ring about z.

#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace zandrove::HudLook {

inline constexpr engine::Color kOutline(0.67058825f, 0.88235295f, 0.9529412f, 1.0f);
inline constexpr engine::Color kGlowOutline(1.0f, 0.92156863f, 0.015686275f, 1.0f);

inline engine::Color Blend(const engine::Color& from, const engine::Color& to, float t) {
    return engine::Color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                         from.a + (to.a - from.a) * t);
}

// Sets the local z angle, keeping x and y.
inline void SetLocalZ(engine::Transform* t, float z) {
    engine::Vector3 e = t->localEulerAngles();
    e.z = z;
    t->SetLocalEulerAngles(e);
}

}  // namespace zandrove::HudLook
