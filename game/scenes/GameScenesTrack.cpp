// The main scene's objects around the track.

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/race/ArtEnvironmentController.h"
#include "game/race/CurvedControl.h"
#include "game/race/GameSetting.h"
#include "game/race/GameSysManager.h"
#include "game/race/LevelManager.h"
#include "game/race/MaindirlightOnOrOff.h"
#include "game/race/RaceCameraRig.h"
#include "game/race/SoundManager.h"
#include "game/scenes/GameScenes.h"

namespace zandrove {

namespace {

// A directional light with soft shadows that starts active; a caller that wants it off, as for
// AssistLight, deactivates the returned object.
engine::GameObject* MakeLight(engine::World& world, const char* name, float intensity) {
    engine::GameObject* object = world.CreateGameObject(name);
    auto* light = object->AddComponent<engine::Light>();
    light->SetType(engine::LightType::Directional);
    light->SetIntensity(intensity);
    light->SetShadows(engine::LightShadows::Soft);
    return object;
}

// Effects are returned inactive, so no weather shows until something activates the object.
engine::GameObject* MakeEffect(engine::World& world, const char* name) {
    engine::GameObject* object = world.CreateGameObject(name);
    object->AddComponent<engine::ParticleSystem>();
    object->SetActive(false);
    return object;
}

}  // namespace

// The lambda runs when the template is instantiated, not here. Loader does that only while
// SoundManager::instance is empty, so a scene load that finds one adds no second copy.
engine::Template GameScenes::SoundManagerTemplate() {
    return engine::Template("SoundManager",
                            [](engine::GameObject* root) { root->AddComponent<SoundManager>(); });
}

engine::Template GameScenes::LevelManagerTemplate() {
    return engine::Template("LevelManager",
                            [](engine::GameObject* root) { root->AddComponent<LevelManager>(); });
}

// Creates the lights and effects first, because the camera's look controller and the settings
// object are wired to them by pointer. The sun is shared by three components and the assist light
// by two, so replacing either object means updating each of those references.
void GameScenes::BuildTrackObjects(engine::World& world) {
    engine::GameObject* sun = MakeLight(world, "Main_light", 1.0f);
    engine::GameObject* assist = MakeLight(world, "AssistLight", 0.6f);
    assist->SetActive(false);
    engine::GameObject* sakura = MakeEffect(world, "Sakura_FX");
    engine::GameObject* snow = MakeEffect(world, "Snow_FX");
    engine::GameObject* desert = MakeEffect(world, "Desert_FX");

    engine::GameObject* cameraObject = world.CreateGameObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    // Held inactive until the look controller has its references and the rig is attached, so the
    // components wake with everything in place.
    cameraObject->SetActive(false);
    cameraObject->AddComponent<engine::Camera>();
    auto* look = cameraObject->AddComponent<ArtEnvironmentController>();
    look->Main_light = sun;
    look->Sakura_FX = sakura;
    look->Snow_FX = snow;
    look->Desert_FX = desert;
    look->AssistLight = assist;
    // The race camera follows the player's rider, found when the rider is made.
    RaceCameraRig::Attach(cameraObject, nullptr);
    cameraObject->SetActive(true);

    engine::GameObject* setting = world.CreateGameObject("GameSetting");
    setting->AddComponent<GameSetting>()->mainLight = sun;
    // Shares the object with GameSetting and needs the camera, so this block follows the camera's.
    auto* lights = setting->AddComponent<MaindirlightOnOrOff>();
    lights->MainDirLight = sun;
    lights->AssistLight = assist;
    lights->MainCamera = cameraObject;

    // The forced sky road comes on the eighth level of the first map that can carry a ramp: map 1
    // never gets one, so its own eighth level would show nothing.
    world.CreateGameObject("GameSysManager")->AddComponent<GameSysManager>()->RainbowMustOutLevel = 18;

    engine::GameObject* curve = world.CreateGameObject("CurvedControl");
    auto* bend = curve->AddComponent<CurvedControl>();
    // The origin is a child of the curve object, so it moves along with it.
    bend->CurveOrigin = world.CreateGameObject("CurveOrigin", curve->transform())->transform();
    bend->x = 0.0f;
    bend->y = -0.002f;
    bend->falloff = 40.0f;
}

}  // namespace zandrove
