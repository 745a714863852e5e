/*
 * Forwards each getter and setter to the render settings held by the active world, keeping nothing
 * of its own. Values are stored as given, with no range or order check, so a fog start beyond the
 * fog end is kept.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

namespace {
// Looked up again on each call, so a change of active world takes effect at once. With no world, a
// write is gone by the next call.
RenderState::Settings& SettingsState() { return RenderState::Current().renderSettings; }
}  // namespace

bool RenderSettings::fog() { return SettingsState().fog; }
void RenderSettings::SetFog(bool on) { SettingsState().fog = on; }
FogMode RenderSettings::fogMode() { return SettingsState().fogMode; }
void RenderSettings::SetFogMode(FogMode mode) { SettingsState().fogMode = mode; }
Color RenderSettings::fogColor() { return SettingsState().fogColor; }
void RenderSettings::SetFogColor(const Color& c) { SettingsState().fogColor = c; }
float RenderSettings::fogStartDistance() { return SettingsState().fogStartDistance; }
void RenderSettings::SetFogStartDistance(float d) { SettingsState().fogStartDistance = d; }
float RenderSettings::fogEndDistance() { return SettingsState().fogEndDistance; }
void RenderSettings::SetFogEndDistance(float d) { SettingsState().fogEndDistance = d; }
float RenderSettings::fogDensity() { return SettingsState().fogDensity; }
void RenderSettings::SetFogDensity(float d) { SettingsState().fogDensity = d; }
Color RenderSettings::ambientLight() { return SettingsState().ambientLight; }
void RenderSettings::SetAmbientLight(const Color& c) { SettingsState().ambientLight = c; }
std::string RenderSettings::skybox() { return SettingsState().skybox; }
void RenderSettings::SetSkybox(std::string name) { SettingsState().skybox = std::move(name); }

}  // namespace engine
