/*
 * Exercises the engine's static rendering and application state: the main camera, projection, fog,
 * shader globals, quality, screen size, quitting and screenshots. These classes are called without
 * a world, but each test first makes a World, and two fresh-world checks in the physics and fog
 * tests show that such state starts over with it. Nothing is drawn to a real display; tests set
 * values, read them back and look at recorded changes. Where input is out of range, a LogCapture
 * made beforehand collects the warning.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Shader.h"

using namespace engine;

namespace {

// The camera comes back enabled and on an active object, so tests switch off just what they want
// to exclude. The tag matters for Camera::main; the name does not.
Camera* MakeCamera(World& world, const char* name, const char* tag) {
    GameObject* go = world.CreateGameObject(name);
    go->SetTag(tag);
    return go->AddComponent<Camera>();
}

// The cameras are created in the order Old, Hidden, MainCamera, Spare. Among those that qualify,
// the earliest created wins, not the one enabled last.
TEST(CameraMain, IsTheFirstEnabledCameraTaggedMainCameraOnAnActiveObject) {
    World world;
    EXPECT_EQ(Camera::main(), nullptr);
    MakeCamera(world, "UICamera", "Untagged");
    Camera* off = MakeCamera(world, "Old", "MainCamera");
    off->SetEnabled(false);
    Camera* hidden = MakeCamera(world, "Hidden", "MainCamera");
    hidden->gameObject()->SetActive(false);
    Camera* main = MakeCamera(world, "MainCamera", "MainCamera");
    Camera* spare = MakeCamera(world, "Spare", "MainCamera");
    EXPECT_EQ(Camera::main(), main);
    main->SetEnabled(false);
    EXPECT_EQ(Camera::main(), spare);
    // Old was created before Spare, so it takes over as soon as it is enabled again.
    off->SetEnabled(true);
    EXPECT_EQ(Camera::main(), off);
    // The main camera is still disabled and the hidden one still inactive, so Spare is what
    // remains.
    world.DestroyImmediate(off->gameObject());
    EXPECT_EQ(Camera::main(), spare);
}

TEST(CameraProjection, ScreenPointsComeFromThePerspectiveAndGoBack) {
    World world;
    Screen::SetDisplay({1000, 500, 60}, 300.0f, Rect(0, 0, 1000, 500));
    Camera* cam = MakeCamera(world, "MainCamera", "MainCamera");
    cam->SetFieldOfView(60.0f);
    cam->transform()->SetPosition({0, 2, -5});
    // The point lies straight ahead of the camera, so it lands in the middle of the 1000 x 500
    // screen; z is the distance in front of the camera, 5 - (-5) = 10.
    Vector3 centre = cam->WorldToScreenPoint({0, 2, 5});
    EXPECT_NEAR(centre.x, 500.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 250.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    // The field of view is the full vertical angle, so the upper edge lies 30 degrees above the
    // axis: 2 + 10 * 0.577 = 7.77. It maps to y = 500, so screen y grows upwards from the bottom.
    float top = 2.0f + 10.0f * std::tan(30.0f * Mathf::Deg2Rad);
    EXPECT_NEAR(cam->WorldToScreenPoint({0, top, 5}).y, 500.0f, 1e-2f);
    // The z of a screen point is the depth at which to place it; with the same depth the round
    // trip must return the same pixel.
    Vector3 back = cam->ScreenToWorldPoint({750, 100, 10});
    Vector3 again = cam->WorldToScreenPoint(back);
    EXPECT_NEAR(again.x, 750.0f, 1e-2f);
    EXPECT_NEAR(again.y, 100.0f, 1e-2f);

    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5.0f);
    // The orthographic size is half the visible height, so 5 above the camera's y of 2 is the top
    // edge, viewport y = 1, whatever the depth.
    EXPECT_NEAR(cam->WorldToViewportPoint({0, 7, 5}).y, 1.0f, 1e-5f);
    // With a target texture the camera measures itself by the texture and no longer by the screen:
    // 300 / 200 = 1.5.
    cam->SetTargetTexture(std::make_shared<RenderTexture>(RenderTexture{300, 200}));
    EXPECT_EQ(cam->pixelWidth(), 300);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.5f);
}

TEST(RenderSettingsTest, FogAndLightsAreRecordedAndEachWorldStartsClean) {
    {
        // The block ends this world before the fresh one is built, so the checks below it see
        // defaults and not the values set here.
        World world;
        RenderSettings::SetFog(true);
        RenderSettings::SetFogMode(FogMode::Linear);
        RenderSettings::SetFogColor(Color(1.0f, 191 / 255.0f, 1.0f));
        RenderSettings::SetFogStartDistance(20.0f);
        RenderSettings::SetFogEndDistance(331.0f);
        RenderSettings::SetSkybox("Sky_Blossom");
        EXPECT_TRUE(RenderSettings::fog());
        EXPECT_EQ(RenderSettings::fogMode(), FogMode::Linear);
        EXPECT_EQ(RenderSettings::fogColor(), Color(1.0f, 191 / 255.0f, 1.0f));
        EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance(), 20.0f);
        EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 331.0f);
        EXPECT_EQ(RenderSettings::skybox(), "Sky_Blossom");

        auto* sun = world.CreateGameObject("Main_light")->AddComponent<Light>();
        sun->SetType(LightType::Directional);
        sun->SetIntensity(1.35f);
        sun->SetColor(Color(1, 1, 220 / 255.0f));
        sun->transform()->SetEulerAngles({50, -114.26f, 0});
        EXPECT_EQ(sun->type(), LightType::Directional);
        EXPECT_FLOAT_EQ(sun->intensity(), 1.35f);
        // Only x is compared, with a tolerance.
        EXPECT_NEAR(sun->transform()->eulerAngles().x, 50.0f, 1e-3f);
    }
    World fresh;
    EXPECT_FALSE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::fogMode(), FogMode::ExponentialSquared);
}

// Names and ids lead to the same entry, so a value set one way can be read the other way. Asking
// for an id again returns the same number.
TEST(ShaderGlobals, AreKeptByNameOrIdAndReadZeroWhenUnset) {
    World world;
    int bend = Shader::PropertyToID("_BendAmount");
    EXPECT_EQ(Shader::PropertyToID("_BendAmount"), bend);
    EXPECT_NE(Shader::PropertyToID("_BendOrigin"), bend);
    EXPECT_EQ(Shader::GetGlobalVector(bend), Vector4::zero());
    Shader::SetGlobalVector(bend, Vector4(0.002f, -0.001f, 0, 0));
    Shader::SetGlobalFloat("_BendFalloff", 12.5f);
    Shader::SetGlobalColor("_Tint", Color(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(Shader::GetGlobalVector("_BendAmount"), Vector4(0.002f, -0.001f, 0, 0));
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(Shader::PropertyToID("_BendFalloff")), 12.5f);
    // A colour is kept so that it can also be read as a vector, with r, g, b, a as x, y, z, w.
    EXPECT_EQ(Shader::GetGlobalVector("_Tint"), Vector4(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(Shader::GetGlobalColor("_Tint"), Color(1, 0.5f, 0.25f, 1));
}

TEST(QualitySettingsTest, LevelsAreSelectedRecordedAndKeptWithinRange) {
    World world;
    // Made before the first quality call, so that the warning about level 7 is caught.
    LogCapture log;
    EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High"}));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    QualitySettings::SetQualityLevel(0, true);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Disable);
    // Level 7 is brought down to the highest, 2, with a warning instead of a failure.
    QualitySettings::SetQualityLevel(7, false);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "level 7 is outside 0..2"));
    auto& changes = RenderState::Current().qualityChanges;
    ASSERT_EQ(changes.size(), 2u);
    // The record holds the level that took effect, 2 and not the requested 7, along with the flag
    // from the call.
    EXPECT_EQ(changes[1], std::make_pair(2, false));
    // Both setters correct a value they do not support: a sample count of 3 becomes 2, and a sync
    // count of 9 becomes 4.
    QualitySettings::SetAntiAliasing(3);
    EXPECT_EQ(QualitySettings::antiAliasing(), 2);
    QualitySettings::SetVSyncCount(9);
    EXPECT_EQ(QualitySettings::vSyncCount(), 4);
}

TEST(ScreenTest, SetResolutionChangesTheRenderSizeButNotTheDisplay) {
    World world;
    LogCapture log;
    Screen::SetDisplay({1080, 2340, 60}, 400.0f, Rect(0, 0, 1080, 2220));  // a notch of 120 pixels
    Screen::SetResolution(648, 1404, true);  // 0.6 of it, as a low-tier phone does
    EXPECT_EQ(Screen::width(), 648);
    EXPECT_EQ(Screen::height(), 1404);
    EXPECT_EQ(Screen::currentResolution(), (Resolution{1080, 2340, 60}));
    Rect safe = Screen::safeArea();
    // The safe area follows the render size, 2220 * 0.6 = 1332, although it was given in display
    // pixels.
    EXPECT_NEAR(safe.height, 2220 * 0.6f, 1e-3f);
    // A layout 1334 units high gets the same safe height of about 1265.6 at either resolution,
    // because the factor 0.6 cancels out.
    EXPECT_NEAR(safe.height * 1334.0f / Screen::height(), 2220.0f * 1334.0f / 2340.0f, 1e-2f);
    // A width of zero is refused with a warning: the earlier size stays, and the attempt is not
    // added to the recorded changes.
    Screen::SetResolution(0, 100, true);
    EXPECT_EQ(Screen::width(), 648);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SetResolution"));
    EXPECT_EQ(Screen::resolutionChanges().size(), 1u);
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(Screen::sleepTimeout(), -1);
}

// Counts the quit callbacks, so a test can tell one call from none or from several.
class Listener : public Behaviour {
  public:
    int quits = 0;
    void OnApplicationQuit() override { ++quits; }
};

TEST(ApplicationTest, QuitAsksTheWorldToStopAndOtherValuesAreRecorded) {
    World world;
    auto* listener = world.CreateGameObject("GameData")->AddComponent<Listener>();
    Application::SetTargetFrameRate(60);
    EXPECT_EQ(Time::targetFrameRate(), 60);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_FALSE(world.quitRequested());
    // Quit sets a request on the world and returns. The listener has been told once by then,
    // without a frame being run.
    Application::Quit();
    EXPECT_TRUE(world.quitRequested());
    EXPECT_EQ(listener->quits, 1);
    Application::OpenURL("https://play.example/store?id=com.morvane.zandrove");
    EXPECT_EQ(Application::openedUrls(),
              std::vector<std::string>{"https://play.example/store?id=com.morvane.zandrove"});
    EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
    EXPECT_TRUE(Application::isMobilePlatform());
    EXPECT_FALSE(Application::isEditor());
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    // A connected phone answers at each query.
    NetworkReachability network = NetworkReachability::NotReachable;
    // The connected functions replace the built-in answers. The lambda holds network by reference,
    // so changing the variable changes the next reply, and it must live as long as queries may be
    // made.
    Application::ConnectPhone(world, {.platform = [] { return RuntimePlatform::LinuxEditor; },
                                      .internetReachability = [&network] { return network; }});
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    network = NetworkReachability::ReachableViaCarrierDataNetwork;
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(Application::isEditor());
    EXPECT_FALSE(Application::isMobilePlatform());
    Application::SetPersistentDataPath("/tmp/zandrove-data");
    EXPECT_EQ(Application::persistentDataPath(), "/tmp/zandrove-data");
}

TEST(ScreenCaptureTest, CapturesTheScreensSizeFilledWithTheMainCamerasBackground) {
    World world;
    Screen::SetDisplay({40, 30, 60}, 160.0f, Rect(0, 0, 40, 30));
    // Without a camera the picture is opaque black.
    Texture2D none = ScreenCapture::CaptureScreenshotAsTexture();
    EXPECT_EQ(none.GetPixel(0, 0), (Rgba8{0, 0, 0, 255}));

    Camera* cam = MakeCamera(world, "MainCamera", "MainCamera");
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    // The background has alpha 0, yet the captured pixels are expected with alpha 255.
    cam->SetBackgroundColor(Color(249 / 255.0f, 230 / 255.0f, 1.0f, 0.0f));
    Texture2D shot = ScreenCapture::CaptureScreenshotAsTexture();
    EXPECT_EQ(shot.width, 40);
    EXPECT_EQ(shot.height, 30);
    EXPECT_EQ(shot.GetPixel(0, 0), (Rgba8{249, 230, 255, 255}));
    EXPECT_EQ(shot.GetPixel(39, 29), (Rgba8{249, 230, 255, 255}));

    // A 10 x 5 read placed 2 up from the texture's bottom edge: rows count from the top here.
    Texture2D part(20, 20, TextureFormat::RGB24);
    // The block covers columns 3 to 12. Its lowest row is 2 above the bottom, row 19 - 2 = 17 from
    // the top, and its five rows reach up to row 13. The three black pixels lie just right of,
    // below and above it.
    ScreenCapture::ReadPixels(part, Rect(0, 0, 10, 5), 3, 2);
    EXPECT_EQ(part.GetPixel(3, 17), (Rgba8{249, 230, 255, 255}));
    EXPECT_EQ(part.GetPixel(12, 13), (Rgba8{249, 230, 255, 255}));
    EXPECT_EQ(part.GetPixel(13, 13), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(part.GetPixel(3, 18), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(part.GetPixel(3, 12), (Rgba8{0, 0, 0, 255}));
}

}  // namespace
