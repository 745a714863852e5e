#include "engine/render/RenderSettings.h"

namespace engine {

namespace {
RenderState::Settings& S() { return RenderState::Current().renderSettings; }
}  // namespace

bool RenderSettings::fog() { return S().fog; }
void RenderSettings::SetFog(bool on) { S().fog = on; }
FogMode RenderSettings::fogMode() { return S().fogMode; }
void RenderSettings::SetFogMode(FogMode mode) { S().fogMode = mode; }
Color RenderSettings::fogColor() { return S().fogColor; }
void RenderSettings::SetFogColor(const Color& c) { S().fogColor = c; }
float RenderSettings::fogStartDistance() { return S().fogStartDistance; }
void RenderSettings::SetFogStartDistance(float d) { S().fogStartDistance = d; }
float RenderSettings::fogEndDistance() { return S().fogEndDistance; }
void RenderSettings::SetFogEndDistance(float d) { S().fogEndDistance = d; }
float RenderSettings::fogDensity() { return S().fogDensity; }
void RenderSettings::SetFogDensity(float d) { S().fogDensity = d; }
Color RenderSettings::ambientLight() { return S().ambientLight; }
void RenderSettings::SetAmbientLight(const Color& c) { S().ambientLight = c; }
std::string RenderSettings::skybox() { return S().skybox; }
void RenderSettings::SetSkybox(std::string name) { S().skybox = std::move(name); }

}  // namespace engine
