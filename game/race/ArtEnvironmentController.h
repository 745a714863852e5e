#pragma once
// The look of the current map: sky colour, linear fog, the sun and one weather effect, applied
// whenever a track is laid out; and the fixed garage look while the garage and shop pages show
// their 3D models. It sits on the main camera.

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace zandrove {

// One row of the look table.
struct EnvironmentLook {
    engine::Color background;
    bool skybox = false;  // clears to the sky box (the background colour is still set)
    engine::Color fogColor;
    float fogStart = 0.0f;
    float fogEnd = 0.0f;
    float lightIntensity = 1.0f;
    engine::Color lightColor;
    engine::Vector3 lightAngles;
    enum class Effect { none, sakura, snow, desert } effect = Effect::none;
    bool assistLight = false;
};

class ArtEnvironmentController : public engine::Behaviour {
  public:
    static inline engine::WorldStatic<engine::Ref<ArtEnvironmentController>> instance;

    // The camera on the same object, taken on creation.
    engine::Ref<engine::Camera> Camera_Color;
    // Set in the scene: the sun, the weather effects and the garage's second light.
    engine::Ref<engine::GameObject> Main_light;
    engine::Ref<engine::GameObject> Sakura_FX;
    engine::Ref<engine::GameObject> Snow_FX;
    engine::Ref<engine::GameObject> Desert_FX;
    engine::Ref<engine::GameObject> AssistLight;
    bool init = false;

    void Awake() override;

    // The current map's theme (its `mapID` modulo the tuning's `levelCount`); warns "case: " and
    // the theme on every call.
    void setColor();
    void ShopColorSet();
    void WestDustColorSet();

    // The row of a theme; themes without their own row share the "any other" row.
    static const EnvironmentLook& LookOf(int theme);
    static const EnvironmentLook& GarageLook();

  private:
    bool CanApply() const;
    void Apply(const EnvironmentLook& look);
};

}  // namespace zandrove
