/*
 * Turns names into ids shared by the whole program, and stores the values under those ids in the
 * active world. An id therefore stays good when the world changes, while its value does not carry
 * over.
 */
#include "engine/render/Shader.h"

#include <string>
#include <unordered_map>

#include "engine/render/RenderState.h"

namespace engine {

int Shader::PropertyToID(std::string_view name) {
    // Names are interned once per program, as property ids are stable for a whole run.
    static std::unordered_map<std::string, int> ids;
    auto it = ids.find(std::string(name));
    if (it != ids.end()) return it->second;
    // Ids count up from 1, so the third new name gets 3 and 0 is never handed out.
    int id = static_cast<int>(ids.size()) + 1;
    ids.emplace(std::string(name), id);
    return id;
}

void Shader::SetGlobalVector(int id, const Vector4& v) { RenderState::Current().globalVectors[id] = v; }

Vector4 Shader::GetGlobalVector(int id) {
    const auto& m = RenderState::Current().globalVectors;
    // A find, not operator[], so reading an unset id adds no entry.
    auto it = m.find(id);
    return it == m.end() ? Vector4::zero() : it->second;
}

void Shader::SetGlobalFloat(int id, float f) { RenderState::Current().globalFloats[id] = f; }

float Shader::GetGlobalFloat(int id) {
    const auto& m = RenderState::Current().globalFloats;
    auto it = m.find(id);
    return it == m.end() ? 0.0f : it->second;
}

}  // namespace engine
