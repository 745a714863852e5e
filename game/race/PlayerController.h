#pragma once
// The player's rider in a race. For now it carries the parts of the rider's model that the avatar
// assembly hands over and the two steps that follow a rebuild (the idle pose and the stunt smoke);
// the steering, stunts, pickups and deaths land here with the race.

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace zandrove {

class PlayerController : public engine::Behaviour {
  public:
    static inline engine::WorldStatic<engine::Ref<PlayerController>> instance;

    // ---------------------------------------------------------------- set in the scene
    // The bike model root; holds the crown and the gas point.
    engine::Ref<engine::GameObject> MotorModel;
    // The upgrade effect, played by the hub.
    engine::Ref<engine::ParticleSystem> LevelUpPS;

    // ---------------------------------------------------------------- handed over by the avatar
    engine::Ref<engine::Animator> motorAnimator;
    engine::Ref<engine::GameObject> blue_burner;
    engine::Ref<engine::GameObject> red_burner;
    engine::Ref<engine::GameObject> turbo_forever;
    engine::Ref<engine::Animator> playerAttackAnimator;  // the rider's body animator
    engine::Ref<engine::GameObject> lWp;
    engine::Ref<engine::GameObject> bWp;
    engine::Ref<engine::GameObject> rWp;
    bool isHasWeapon = false;
    engine::Ref<engine::TrailRenderer> trail;
    engine::Ref<engine::ParticleSystem> trailParticle;

    // ---------------------------------------------------------------- found
    // The crown shown on the leader: the hidden child "Crown_mesh_001" of the bike model.
    engine::Ref<engine::GameObject> CrownObject;
    // The stunt smoke of the worn bike and the point it hangs from.
    engine::Ref<engine::GameObject> StuntGas;
    engine::Ref<engine::Transform> StuntGasPoint;
    // The rider stands beside the bike (idle pose).
    bool isLayStand = false;

    // ---------------------------------------------------------------- motion read by the camera and HUD
    // Forward speed per frame, and the speed of the worn bike at its upgrade level.
    float motor_speed = 0.0f;
    float baseSpeed = 0.0f;
    // Without a base speed (no rider set up yet) the rider reads as standing.
    float SpeedFactor() const { return baseSpeed == 0.0f ? 0.0f : motor_speed / baseSpeed; }
    float GetSpeed() const { return engine::Mathf::Abs(motor_speed); }

    // ---------------------------------------------------------------- track
    // The stretch before the first map row of a track.
    static constexpr float kLaunchingDistance = 3.0f;
    float LaunchingDistance = kLaunchingDistance;
    // The sky road ("Rainbom"), handed over by the track builder, and the height it floats at.
    static constexpr float kRainbowHeight = 200.0f;
    engine::Ref<engine::GameObject> RainbowRoad;
    float RainbowHeight = kRainbowHeight;

    void Awake() override;

    // After the model was rebuilt: find the crown again and stand the rider beside the bike.
    void ResetAvatar();
    // Rebuilds the stunt smoke of the worn bike; gives the world position of its smoke point.
    engine::Vector3 BindGas();
};

}  // namespace zandrove
