/*
 * Holds a light's settings as recorded values that other code reads through the getters; nothing
 * is lit or computed here. A new light is a white point light of intensity 1 and range 10 without
 * shadows.
 */
#pragma once
// A light of the scene; it shines along its transform's forward.

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/render/RenderCloning.h"

namespace engine {

// The engine's values.
enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

class Light : public Behaviour {
  public:
    LightType type() const { return type_; }
    void SetType(LightType t) { type_ = t; }
    float intensity() const { return intensity_; }
    // Negative values are stored as 0, so -0.5 reads back as 0; the other setters store what they
    // are given.
    void SetIntensity(float i) { intensity_ = i < 0.0f ? 0.0f : i; }
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    LightShadows shadows() const { return shadows_; }
    void SetShadows(LightShadows s) { shadows_ = s; }
    float shadowStrength() const { return shadowStrength_; }
    void SetShadowStrength(float s) { shadowStrength_ = s; }
    float range() const { return range_; }
    void SetRange(float r) { range_ = r; }

  protected:
    // Done on attaching, so the registration is in place before this light can be copied.
    void OnAttached() override { RegisterRenderCloning(); }

  private:
    LightType type_ = LightType::Point;
    float intensity_ = 1.0f;
    Color color_ = Color::white();
    LightShadows shadows_ = LightShadows::None;
    float shadowStrength_ = 1.0f;
    float range_ = 10.0f;
};

}  // namespace engine
