#pragma once
// The rider component every rider of a race carries: the player's and each AI rider's. It holds the
// kinematic state of one bike and the steps that move it; the owner calls them once per frame
// (target speed, target rotation speed, AirRotate, then BikerMovement) and the physics only reports
// contacts and answers ray casts. It is not a simulation: positions and rotations are written.
//
// Every quantity "per frame" is per frame at time scale 1: a step multiplies it by the time scale,
// never by the frame time. x is lateral, y up (the road is the plane y = 0), z along the track.
//
// The owner's hooks come in a fixed order (the virtuals below); the base does nothing in most of
// them. The player is the rider that is PlayerController::instance; steps marked "player only"
// are skipped on AI riders.

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/MethodTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/MotionBlur.h"
#include "game/core/tables/TableEnums.h"

namespace zandrove {

class GameConfig;

// The landing verdict and the dash that follows it. DEATH is held while a landing is judged and is
// the verdict of a failed landing.
enum class DashType { NO_DASH = 0, DASH = 1, PERFECT_DASH = 2, DEATH = 3 };
enum class EnumDeathType { none = 0, jump = 1, collide = 2, cover = 3, Stuck = 4, panda = 5, train = 6 };

class BikerBase : public engine::Behaviour {
  public:
    // Stunt kinds of `stunt_type`.
    static constexpr int kForwardFlip = 0, kBackwardFlip = 1, kSpin = 2;

    float inWaterSpeedScale = 5.0f;
    bool IsAI = false;
    // The AI brain of an AI rider is added with the AI riders.
    engine::Ref<engine::GameObject> dash_FX, buff_FX, buff_FX2, blue_burner, red_burner, turbo_forever, dust;
    engine::Ref<engine::ParticleSystem> FallDown_FX;
    float speedLerp = 0.0005f;
    float rotLerp = 0.05f;
    engine::Ref<engine::Animator> ani;
    engine::Ref<engine::GameObject> keyBuff_FX, TreasureChestBuff_FX;
    engine::Ref<engine::GameObject> lean_obj, rot_obj;
    EnumDeathType DeathType = EnumDeathType::none;
    // Kept on the rider; nothing reads them.
    engine::Vector3 cameraFinishPos{1.85f, 3.0f, -2.1f}, cameraFinishRot{40.0f, -40.0f, 0.0f};
    engine::Vector3 cameraStartPos{1.25f, 2.3f, -2.9f}, cameraStartRot{27.0f, -21.0f, 0.0f};
    engine::Vector3 previousPosition;
    bool particlePlayed = false;
    float y_speed = 0.0f;
    float x_speed = 0.0f;
    float z_speed = 0.0f;
    float motor_speed = 0.0f;
    bool is_onground = false, is_onground_prev = false;
    float tg_x = 0.0f;
    float gravity = 0.0f;
    float fuel_consume = 0.0f;
    float buff_fuel = 0.0f;
    float buff_rate = 0.0f;
    float rot_speed = 0.0f, tg_rot_speed = 0.0f;
    int jump_frames = 0;
    // N2O fuel; 100 fuel is one gauge tier.
    float dash_fuel = 0.0f;
    float stunt_rot_acc = 0.0f;
    DashType dash_type = DashType::NO_DASH, dash_type_prev = DashType::NO_DASH;
    float speed_drag = 1.0f;
    int stunt_type = 0;
    int spins_old = 0;
    engine::Vector3 hit_box_velocity;
    engine::Ref<engine::MotionBlur> blur;
    engine::Vector3 damageVelocity;
    engine::Vector3 front_point{0.0f, 0.0f, 0.5f}, rear_point{0.0f, 0.0f, -0.5f};
    engine::Ref<GameConfig> conf;
    float x_diff = 0.0f;
    engine::Ref<engine::GameObject> turboParent;
    float FallLimit = 0.0f;
    float AirDrag = 0.0f;
    // Shield frames left; above 0 the rider is shielded.
    int UndeadClock = 0;
    float baseSpeed = 0.6f;
    bool IsInWaterSlide = false;
    float coverDropTime = 2.0f;
    bool isInCoverDrop = false;
    bool isReviveShield = false;
    bool isNoviceGuideFailed = false;
    int noviceGuideBackState = -1;
    bool isJumpStuckpoint = false;
    long UpdateInterval = 0;

    // ---------------------------------------------------------------- hooks, in slot order
    virtual void UpdateRotation();
    virtual float jumpForce();
    virtual void RainbowJump() { Jump(); }
    virtual float GetSpeedFactor() { return motor_speed / baseSpeed; }
    virtual float GetSpeedRate();
    virtual void CancelSuperDashEffect() {}
    virtual void NormalLandingCheck();
    virtual void LandingCheck() { NormalLandingCheck(); }
    virtual void OnTurnAround() {}
    virtual void StartDashEffect() {}
    virtual void onJump() {}
    virtual void onGround() {}
    virtual void OnLand() {}
    virtual void OnTouchBox() {}
    virtual void playJetSound() {}
    virtual void playJetSoundPerfect() {}
    virtual void playBuffSound() {}
    virtual void playExplodeSound() {}
    virtual void Death() {}
    virtual void ShowDashUI() {}
    virtual void ShowPerfectDashUI() {}
    virtual void Touchdown() {}
    virtual void SpinCoin() {}
    virtual void hitTrigger(engine::Collider* /*coll*/) {}

    // ---------------------------------------------------------------- steps
    float BikerSpeed(bool is_mouse_down);
    float BikerRotSpeed(bool is_mouse_down);
    // fmod(stunt_rot_acc, 360) folded to 0..180.
    float AngleDiff() const;
    void AirRotate(float tg_rot_speed);
    void Stunt(float rot);
    void Jump();
    void LerpX(float target_pos, float rate);
    bool sideHit(engine::RaycastHit& hit);
    void BikerMovement(float target_x_pos, float z_speed, engine::TrailRenderer* trail,
                       engine::ParticleSystem* trailParticle);
    engine::Vector3 ContactPoint(float z_offset, bool& is_hit);
    bool TerrainAdapt();
    bool LandTrigger() const { return is_onground && !is_onground_prev; }
    void LandingJudge();
    void calcFuelConsume();
    float GetRotAngel() const;
    bool IsHorzRot() const { return stunt_type == kSpin; }
    float XFlipDiff() const;
    float YFlipDiff() const;

    // A rider without a first-frame step of its own cruises at the touch speed, scaled up.
    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnCollisionEnter(engine::Collision& collision) override;

    // fold(a): 360 − a above 180, else a.
    static float Fold(float a) { return a > 180.0f ? 360.0f - a : a; }

  protected:
    // This rider is the live player.
    bool IsPlayer() const;
    // The tuning record: `conf` when set, else the shared one.
    GameConfig& Conf() const;
    // The player's worn-suit factor of that kind (1 for an AI rider or an unset kind).
    float SuitFactor(SuitAddType kind) const;
    // Whether the trigger contact may act: a race is playing and the rider is visible.
    bool ContactsActive() const;

  private:
    // The rider's trigger and solid colliders, and a box's trigger and solid colliders, make
    // several trigger contacts of one touch; the object touched reacts once per physics step.
    static constexpr int kTouchesPerStep = 8;
    bool FirstTouchThisStep(const engine::GameObject* other);
    const engine::GameObject* touched_[kTouchesPerStep] = {};
    int touchedCount_ = 0;
    float touchedAt_ = -1.0f;

    void GroundSpeed(float& target, engine::TrailRenderer* trail, engine::ParticleSystem* trailParticle);
    void AirSpeed(engine::TrailRenderer* trail, engine::ParticleSystem* trailParticle);
    void EndDash();
    void ReactToRoadItem(engine::Collider* other);
    bool ClearLanding();
};

// The relay of a rider's drop-down animation: its end event calls OnDropOver, which raises DropOver
// (the dying rider explodes then).
class UIPlayerAnimationEvent : public engine::Behaviour {
    ZANDROVE_METHODS(UIPlayerAnimationEvent, ZMETHOD(UIPlayerAnimationEvent, OnDropOver))

  public:
    engine::Event<> DropOver;
    void OnDropOver() { DropOver.Invoke(); }
};

}  // namespace zandrove
