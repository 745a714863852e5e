/*
 * Start looks up the three shader property ids once; each Update then sends the current bend
 * values under them as shader globals, so a changed x, y or falloff takes effect on the next
 * update.
 */
#include "game/race/CurvedControl.h"

#include "engine/render/Shader.h"

namespace zandrove {

void CurvedControl::Start() {
    bendAmountId = engine::Shader::PropertyToID("_BendAmount");
    bendOriginId = engine::Shader::PropertyToID("_BendOrigin");
    bendFalloffId = engine::Shader::PropertyToID("_BendFalloff");
}

void CurvedControl::Update() {
    bendAmount = engine::Vector2(x, y);
    engine::Shader::SetGlobalVector(bendAmountId, engine::Vector4(x, y, 0.0f, 0.0f));
    // Without an origin transform the bend starts from the world's zero point.
    const engine::Vector3 origin = CurveOrigin ? CurveOrigin->position() : engine::Vector3::zero();
    engine::Shader::SetGlobalVector(bendOriginId, engine::Vector4(origin.x, origin.y, origin.z, 0.0f));
    engine::Shader::SetGlobalFloat(bendFalloffId, falloff);
}

}  // namespace zandrove
