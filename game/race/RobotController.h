#pragma once
// The body of an AI rider: the shared rider model driven by its brain (AI) instead of the touch.
// Every frame it hands the model the brain's target lane and forward speed; it sets its velocity
// aside while the race is paused; it dies on a deadly item or when the player knocks it over,
// explodes, hides the bike and shows a wreck; and it coasts out after the finish line.
//
// The pause swap exchanges the running velocity with the one put aside, so it runs only on a
// rider not yet paused (pause) or one that is paused (cancelPause): a cover death pauses the field
// and the crash pauses it again, and a second swap would bring back the zero vector.

#include <vector>

#include "engine/anim/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Routine.h"
#include "game/race/BikerBase.h"

namespace zandrove {

class AI;

class RobotController : public BikerBase {
  public:
    engine::Ref<engine::GameObject> gameManager;
    engine::Ref<engine::GameObject> death, deathLow;
    engine::Ref<engine::GameObject> bikeModel;
    engine::Ref<engine::GameObject> MotorModel;
    std::vector<engine::Ref<engine::BoxCollider>> boxCollider;
    bool Paused = false;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<AI> ai;
    float mouse_x = 540.0f;
    float hSpeed = 0.0f;
    float vSpeed = 20.0f;
    float ox = 0.0f;
    bool isOnGround = false, isOnGroundPrev = false;
    float stuntRotAcc = 0.0f, motorSpeed = 0.0f, tick = 0.0f;
    int stuntType = 0;
    float rotSpeed = 0.0f, tgRotSpeed = 0.0f;
    int jumpFrames = 0;
    float jumpRot = 0.0f;
    DashType dashType = DashType::NO_DASH, dashTypePrev = DashType::NO_DASH;
    bool bikeDeath = false;
    // The player has knocked this rider over.
    bool fallen = false;
    float buffRate = 1.0f;
    engine::Vector3 pausedVelocity;
    float speedDrag = 1.0f;
    float moveToX = 0.0f;
    float aiSPeed = 0.0f;
    int time = 0;
    engine::Ref<engine::AudioSource> explodeSound;
    float wfs = 0.015f;

    RobotController() { IsAI = true; }

    void Awake() override;
    void Start() override;
    void Update() override;

    // ---------------------------------------------------------------- the model's hooks
    float GetSpeedRate() override;
    void onJump() override;
    void onGround() override;
    void Death() override;
    void hitTrigger(engine::Collider* collider) override;

    void Reset();
    void SetBaseSpeed(float spd);
    void StopMove();
    void StopMoveWithRandomSpeed();
    // Exchanges the running velocity with the one put aside.
    void SwitchVelocity();
    void AddDashFuel(float scale);
    void AddUpdateDashFuel();
    float JumpForce() { return jumpForce(); }
    void Attack();
    engine::Routine AIDead();
    void PlayExplode();
    void HideMotorModel();
    void ShowMotorModel();
    void ShowRandomDeathDisplay();
    void HideAllDeathDisplay();
    void checkStopExplosionRoundFire();
    void StartMoveL();
    void StartMoveR();
    void StopMoveLR() { hSpeed = 0.0f; }
    void SetVSpeed(float v) { vSpeed = v; }
    void SetHSpeed(float h) { hSpeed = h; }
    void setRotSpeed(float r) { tg_rot_speed = r; }
    void setDash(DashType d) { dashType = d; }
    void beaten(const engine::Vector3& vec) { damageVelocity = vec; }

  private:
    // The explosion effect of the device's graphics tier.
    engine::GameObject* ExplosionFor(bool high) const;
    void SetCollidersEnabled(bool on);
    void OnDropOver();
};

}  // namespace zandrove
