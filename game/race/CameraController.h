#pragma once
// The race camera. After every frame, once all riders have moved (LateUpdate), it places and
// turns the main camera by its view (`cam_mode`):
//   0 follow (menu, tutorial, race and item-bar presets), 1 up close at the finish, 2 photo,
//   3 end orbit, 4 rainbow follow on the sky road, 5 behind the rider.
// The follow views blend the current offset and angles toward the target preset by `LerpRate`
// per frame, then follow the rider with per-axis smoothing scaled by the time scale (so the view
// freezes at time scale 0). The screens, the rider and the finish photo switch the view.

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldStatic.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace zandrove {

class ScreenCapture;

class CameraController : public engine::Behaviour {
  public:
    static inline engine::WorldStatic<engine::Ref<CameraController>> instance;

    // ---------------------------------------------------------------- set in the scene
    engine::Ref<engine::GameObject> player;  // the player's rider
    engine::Ref<ScreenCapture> capture;      // the finish photo
    // The rider's bone "Bip001", found when the up-close view starts.
    engine::Ref<engine::Transform> biker;

    int cam_mode = 0;
    float LerpRate = 0.04f;
    engine::Vector3 maincam_pos{6.0f, 1.9f, -1.0f};
    engine::Vector3 maincam_rot{37.52f, -72.65f, 0.0f};
    engine::Vector3 tgcam_pos{0.5f, 2.65f, -4.13f};
    engine::Vector3 tgcam_rot{13.78f, -5.0f, 0.0f};
    engine::Vector3 tutcam_pos{1.52f, 0.2f, -2.39f};
    engine::Vector3 tutcam_rot{-18.69f, -16.32f, 0.0f};
    engine::Vector3 lobbycam_pos{6.0f, 1.9f, -1.0f};
    engine::Vector3 lobbycam_rot{37.52f, -72.65f, 0.0f};
    // The race preset and the smoothing factors may be overridden by the scene.
    engine::Vector3 cameraGamePos{0.5f, 2.65f, -4.13f};
    engine::Vector3 cameraGameRot{13.78f, -5.0f, 0.0f};
    engine::Vector3 cameraPicPos{1.33f, 1.8f, 2.08f};
    engine::Vector3 cameraPicRot{21.0f, -146.08f, 0.0f};
    float positionInterpolationFactorX = 0.5f;
    float positionInterpolationFactorY = 0.5f;
    float positionInterpolationFactorZ = 1.0f;
    float positionSensitivityX = 0.75f;
    // The current speed pull-back along z.
    float num3 = 0.0f;
    float endcam_radius = 7.62f;
    float endcam_height = 1.85f;
    float endcam_tg_height = 1.35f;
    float endcam_speed = 0.005f;
    // The current orbit angle (radians).
    float t = -engine::Mathf::PI / 2.0f;
    // Up-close stage: 1 approach, 2 orbit, 3 done.
    int cam_stg = 1;
    // The GM panel's debug orbit, steered by keys.
    bool isOpenAround = false;
    float AroundSpeed = 0.1f;
    float camheight = 0.0f;
    float camDist = 5.0f;

    void Awake() override;
    void LateUpdate() override;

    // ---------------------------------------------------------------- view switches
    void UseLobbyCam();
    void UseTutCam();
    void UseToolsCam();
    void UseToolLastCam();
    void UseGameCam();
    void UseRainbowCam();
    void UseDropCam();
    void UsePhotoCam();
    void UseEndCam();
    void UseUpcloseCam();

    // Breadth-first search below `parent`: the first transform of that name, or null.
    static engine::Transform* FindDeepChild(engine::Transform* parent, std::string_view name);
    // 0.3 when the rider is going backwards, else 0.3 .. 1.35 with the speed factor.
    float GetBoostFactor() const;

    // The four follow steps, in slot order; each takes the rider's position.
    virtual void RainbowPosition(const engine::Vector3& r);
    virtual void UpdatePosition(const engine::Vector3& r);
    virtual void RainbowRotation(const engine::Vector3& r);
    virtual void UpdateRotation(const engine::Vector3& r);

    void BehindPlayer();
    void CircleAround();
    void KeyCircleAround(float speed, float height);
    void RotateAroundPlayer(float speed, float height, float length);
    void UpClose();

  private:
    void Use(int mode, const engine::Vector3& pos, const engine::Vector3& rot, float rate);
    void Follow(const engine::Vector3& r);
    void PhotoStep(const engine::Vector3& r);
    void DebugOrbit();
    // One step of the end orbit: the angle moves by `step`, the camera stands `cameraHeight` up.
    void OrbitStep(float step, float cameraHeight);
    // Turns the pitch toward `wanted` the short way; yaw and roll come from the current angles.
    void TurnPitchToward(float wanted);
    float SmoothX(float c, const engine::Vector3& r) const;
    engine::Transform* Rider() const;
    // The orbit has swung round to the rider's front: the finish photo.
    void OnPhotoAngleReached();
};

}  // namespace zandrove
