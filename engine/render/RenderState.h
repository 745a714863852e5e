#pragma once
// Everything the rendering facades record for one world (each World starts with the defaults
// below): render settings, shader globals, quality levels, the screen, the application and
// the cameras. The static facades (RenderSettings, Shader, QualitySettings, Screen,
// Application, Camera::main) read and write the active world's state.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/render/PlatformTypes.h"

namespace engine {

class Camera;

// The engine's values.
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
enum class ShadowQuality { Disable = 0, HardOnly = 1, All = 2 };
enum class ScreenOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5
};

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;
    friend bool operator==(const Resolution&, const Resolution&) = default;
};

struct QualityLevel {
    std::string name;
    ShadowQuality shadows = ShadowQuality::All;
    int antiAliasing = 0;
    int vSyncCount = 1;
    float shadowDistance = 40.0f;
    float lodBias = 1.0f;
    int pixelLightCount = 2;
};

class RenderState : public WorldService {
  public:
    explicit RenderState(World& world);

    // The active world's state; without a world, a scratch state that keeps the defaults.
    static RenderState& Current();
    World* world() const { return world_; }

    struct Settings {
        bool fog = false;
        FogMode fogMode = FogMode::ExponentialSquared;
        Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
        float fogStartDistance = 0.0f;
        float fogEndDistance = 300.0f;
        float fogDensity = 0.01f;
        Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
        std::string skybox = "Default-Skybox";
    } renderSettings;

    // Shader globals by property id (colours are kept as vectors, as the engine does).
    std::unordered_map<int, Vector4> globalVectors;
    std::unordered_map<int, float> globalFloats;

    std::vector<QualityLevel> qualityLevels;
    int qualityLevel = 2;
    // Every SetQualityLevel: the level and whether expensive changes were applied.
    std::vector<std::pair<int, bool>> qualityChanges;

    struct ScreenInfo {
        Resolution native{1080, 1920, 60};  // the display
        int width = 1080;                   // what the game renders at
        int height = 1920;
        bool fullScreen = true;
        float dpi = 420.0f;
        Rect nativeSafeArea{0.0f, 0.0f, 1080.0f, 1920.0f};  // in the display's pixels
        int sleepTimeout = -2;                              // SleepTimeout::SystemSetting
        ScreenOrientation orientation = ScreenOrientation::Portrait;
        std::vector<Resolution> resolutionChanges;  // every SetResolution, in order
    } screen;

    struct ApplicationInfo {
        // These two stand for a world without a phone. A phone installed in the world
        // (platform::Device) answers them itself through `phone`, so its profile is the one
        // truth: a network change on the phone is what the game reads at once.
        NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
        RuntimePlatform platform = RuntimePlatform::Android;
        PhoneSource phone;
        std::string version = "1.0";
        std::string persistentDataPath;
        std::string identifier = "com.morvane.zandrove";
        std::vector<std::string> openedUrls;
        int quitCalls = 0;
    } application;

    // In the order they were added.
    std::vector<Camera*> cameras;

  private:
    RenderState();
    World* world_ = nullptr;
};

}  // namespace engine
