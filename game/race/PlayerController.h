#pragma once
// The player's rider: a BikerBase with one live instance. It turns the player's single touch into
// the rider model's inputs and runs the player's frame in a fixed order (touch, speed, rotation,
// movement, HUD, batches, road recycling, clocks, finish); it plays the rider's sounds, batches the
// coins and diamonds picked up for the HUD, counts the shield and the magnet down in frames, and
// makes the rider ready for a race start or a revive.
//
// One touch drives everything: holding keeps the bike at cruising speed on the ground and spins it
// in the air, letting go slows it on the ground and straightens it in the air, and sliding the
// finger while holding steers. Steering is relative: the finger's travel moves the target, in
// 1080-reference pixels, scaled by the frame time (the only step that uses the frame time).
//
// Split by concern: PlayerController.cpp (creation, the frame, touch and steering, idle pose,
// batches, road recycling, crown), PlayerControllerRider.cpp (the model's hooks, sounds, shield,
// N2O grants, the reset for a race and the finish), PlayerControllerTutorial.cpp (the first race's
// guided frames, the tutorial death and its rewind).

#include <string_view>
#include <vector>

#include "engine/anim/AudioClip.h"
#include "engine/anim/AudioSource.h"
#include "engine/assets/Template.h"
#include "engine/core/WorldStatic.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider.h"
#include "engine/routine/Routine.h"
#include "game/race/BikerBase.h"
#include "game/screens/race/PopupPool.h"

namespace zandrove {

class GameManager;
class RobotController;
class UserGuide;
class UserGuideNew;
class roadItem;

class PlayerController : public BikerBase {
    ZANDROVE_METHODS_INHERIT(PlayerController, BikerBase, ZMETHOD(PlayerController, KillDashMask),
                             ZMETHOD(PlayerController, ResetEnviroment),
                             ZMETHOD(PlayerController, WaitAttackLStop),
                             ZMETHOD(PlayerController, WaitAttackRStop))

  public:
    static inline engine::WorldStatic<engine::Ref<PlayerController>> instance;

    // The pointer's full lateral travel is this many pixels, whatever the screen.
    static constexpr float kReferenceWidth = 1080.0f;
    // The steering target stays on the road.
    static constexpr float kSteerLimit = 3.5f;
    // Frames from a pickup to its HUD batch.
    static constexpr int kCoinBatchFrames = 8;
    static constexpr int kDiamondBatchFrames = 30;
    // The stretch before the first map row of a track.
    static constexpr float kLaunchingDistance = 3.0f;
    static constexpr float kRainbowHeight = 200.0f;

    // ---------------------------------------------------------------- set in the scene
    engine::Ref<engine::GameObject> game_manager;
    engine::Ref<engine::GameObject> death;
    engine::Ref<engine::GameObject> MainCamera;
    // The bike model root; holds the crown and the gas point.
    engine::Ref<engine::GameObject> MotorModel;
    // The crown shown on the leader: the hidden child "Crown_mesh_001" of the bike model.
    engine::Ref<engine::GameObject> CrownObject;
    engine::Ref<engine::GameObject> Rainbow_FX;
    engine::Ref<engine::ParticleSystem> tornadoFX;
    engine::Ref<engine::GameObject> PlayerDeathMotor;
    float mouse_x = 540.0f;
    float hspeed = 0.0f;
    float ox = 0.0f;
    bool mousedown_prev = false, mousedown = false;
    float x_mouse_old = 0.0f, x_mouse = 0.0f, x_mouse_diff = 0.0f;
    bool bike_death = false;
    int tut_stage = 0;
    // The rider stands beside the bike (idle pose).
    bool isLayStand = false;
    float tscale = 0.0f;
    // The rider's body animator (idle pose, attacks, finish action).
    engine::Ref<engine::Animator> playerAttackAnimator;
    int coin_cd = -1, coin_collected = 0;
    int diamond_cd = -1, diamond_collected = 0;
    int stg3_cnt = 0;
    // The next touch starts a perfect dash.
    bool isRevivedReward = false;
    // The old and the new tutorial overlay, taken from the overlay in use every tutorial frame.
    engine::Ref<UserGuide> tut;
    engine::Ref<UserGuideNew> tutNew;
    float x_pos_old = 0.0f;
    // The engine loop and the one-shot player: the first and second audio source of the object.
    engine::Ref<engine::AudioSource> engineSound, dashSound;
    engine::AudioClipPtr perfectSound, buffSound, explodeSound, punchSound, boxSound, cheerSound;
    std::vector<engine::AudioClipPtr> killSound;
    float sndPitch = 0.2f;
    bool luckyBox = false, debugLuckyBox = false;
    engine::Ref<engine::Animator> motorAnimator;
    engine::Ref<engine::TrailRenderer> trail;
    engine::Ref<engine::ParticleSystem> trailParticle;
    engine::Ref<engine::GameObject> RainbowRoad;
    engine::Ref<engine::GameObject> MagnetEffect;
    engine::Ref<engine::ParticleSystem> BarrierFx;
    engine::Ref<engine::Animator> BarrierAni;
    engine::Template PunchEffectPf;
    // The copies of PunchEffectPf under the rider: a kill's punch goes back here once its
    // particles stop, and the next kill shows it again.
    PopupPool punchEffects;
    engine::Ref<engine::ParticleSystem> LevelUpPS;
    // The screen overlay "BlackCover" of the UIManager object.
    engine::Ref<engine::Animator> DashMask;
    bool isHighEnd = false;
    bool RainbowMode = false, RainbowFall = false;
    // The gas-smoke point "RoundGas" and the smoke of the worn bike.
    engine::Ref<engine::Transform> StuntGasPoint;
    engine::Ref<engine::GameObject> StuntGas;
    float RainbowHeight = kRainbowHeight;
    // Touches are ignored.
    bool PauseFoward = false;
    // A revive or start-item dash with the screen overlay is on.
    bool isBurning = false;
    // Magnet frames left.
    int MagnetClock = 0;
    engine::Ref<engine::AudioSource> bgm;
    engine::Ref<engine::GameObject> oildFX;
    bool isHasWeapon = false;
    engine::Ref<engine::GameObject> lWp, rWp, bWp;
    float userGuide02Count = 0.0f;
    bool isUserGuideCount = false;
    float frozenTime = 0.0f, frozenEachTime = 2.0f;
    engine::Ref<engine::ParticleSystem> frozenParticle;
    engine::Ref<engine::GameObject> frozenGO;
    float tornadoTime = 2.0f;
    engine::Ref<engine::Collider> playerCollider;
    // The start-item run's distance; read by the track builder and the AI placement.
    float LaunchingDistance = kLaunchingDistance;
    engine::Ref<engine::ParticleSystem> FlipFX;
    // The next frame counts as a touch (the garage's start).
    bool isCarportGameStart = false;
    float playerY = 0.0f;
    engine::Vector3 reStartVec{0.0f, 0.0f, 170.0f};
    // Seconds since the last idle-pose check.
    float deltaTime = 0.0f;
    // The shield bubble's colours.
    engine::Color PSMNormal, PSMRevive;
    engine::Ref<engine::ParticleSystem> bikeHitFX;

    // ---------------------------------------------------------------- lifecycle
    void Awake() override;
    void Start() override;
    void Update() override;

    // ---------------------------------------------------------------- called from outside
    // Prepares the player for a race.
    void EnterGame();
    // Steering restarts where the rider is.
    void ResetStartPosition();
    void OnLevelInit() { ResetBarrier(); }
    // After the model was rebuilt: find the crown again and stand the rider beside the bike.
    void ResetAvatar();
    // Rebuilds the stunt smoke of the worn bike; gives the world position of its smoke point.
    engine::Vector3 BindGas();
    // The finish: the rider rolls on past the line.
    void setArrivalsEnd();
    void toggleAudio();
    void toggleAudio(bool on);
    float getPlayerZ() const { return transform()->position().z; }
    // Without a base speed (no rider set up yet) the rider reads as standing.
    float SpeedFactor() const { return baseSpeed == 0.0f ? 0.0f : motor_speed / baseSpeed; }
    float GetSpeed() const;
    void ShowShiedFX();
    void HideShiedFX() { ResetBarrier(); }
    void ShowOilFX();
    void HideOilFX();
    void ShowMagnetFX();
    void HideMagnetFX();

    // ---------------------------------------------------------------- accessors
    float getFuel() const { return dash_fuel; }
    engine::Vector3 getPlayerPos() const { return transform()->position(); }
    float currentSpeed() const { return motor_speed; }
    float GetBaseSpeed() const { return baseSpeed; }
    bool IsOnGround() const { return is_onground; }
    bool JumpTrigger() const { return !is_onground && is_onground_prev; }
    bool IsMousedown() const { return mousedown && !mousedown_prev; }
    bool IsMouseUp() const { return !mousedown && mousedown_prev; }
    float _AngleDiff() const;
    // 360 − fmod(stunt_rot_acc, 360); hides the model's folded AngleDiff.
    float AngleDiff() const;
    // The pointer's lateral value, −4.5..4.5 over the reference width.
    float PoniterXPos() const;
    float XMovement(bool is_mouse_down);
    void ResetGravity();
    void ResetFallLimit();
    void restart() {}
    void PlayBikeHitFx();

    // ---------------------------------------------------------------- the frame's steps
    bool MouseButton();
    float BikerTargetXPos();
    void CheckLayStand();
    void checkGuide02();
    void PlayEngineSound();
    void CollectCoin();
    void CollectDiamond();
    void updateLevelRes();
    void UpdateRankDisplay();

    // ---------------------------------------------------------------- sounds
    void playPunchSound();
    void playBoxSound();
    void playCheerSound();
    // Kill streak clip n (1..8); a missing clip plays nothing and is counted as a missing asset.
    void playKillSound(int n);

    // ---------------------------------------------------------------- shield, reset, N2O
    void SetShield(int n, bool revive);
    void ResetShield();
    void ResetBarrier();
    // Makes the rider ready to ride: true at a race start, false for a revive or a reset.
    void setDethFalse(bool IsStart);
    // The crash: the death code into the record and the queue, the rider stopped and the HUD
    // hidden; the explosion (at once, or after a cover drop-down) hands over to the revive offer.
    void Death() override;
    void PlayExplode();
    // After a granted revive: the revive dash armed and the 300-frame revive shield.
    void SetReviveReward();
    void SetUseItemLastN2O();
    void UseFuelOil();
    void setTrail();
    void SetStartN2O();
    void ShowMotorBike();
    void HideMotorBike();
    void ShowDeathMotor();
    void HideDeathMotor();
    void ResetEnviroment();
    engine::Routine KillDashMask();

    // ---------------------------------------------------------------- the model's hooks
    void CancelSuperDashEffect() override;
    void OnTurnAround() override;
    void StartDashEffect() override;
    void onJump() override;
    void OnLand() override;
    void OnTouchBox() override;
    void playJetSound() override;
    void playJetSoundPerfect() override;
    void playBuffSound() override;
    void playExplodeSound() override;
    void ShowDashUI() override;
    void ShowPerfectDashUI() override;
    void Touchdown() override;
    void SpinCoin() override;

    // ---------------------------------------------------------------- the tutorial (PlayerControllerTutorial.cpp)
    // The new and the old tutorial frame; the player's frame runs one of them while the tutorial is due.
    void TutorialNew();
    void Tutorial();
    // A landing in the landing stage that was not a failed one starts the free ride.
    void onGround() override;
    void delayRun();
    // Replaces the death in the tutorial: early on nothing but the effects go; later the bike
    // explodes, the race pauses half a second and the rider is rewound to before the ramp.
    engine::Routine GuideDeath();
    // Waits 0.2 s; kept for the tutorial's timing, nothing starts it.
    engine::Routine delay();
    // The flip lesson's take-off climbs for this many frames (see LessonGravity).
    static constexpr float kLessonClimbFrames = 150.0f;
    // On: the flip lesson's light gravity; off: the rider's own.
    void LessonGravity(bool on);

    // ---------------------------------------------------------------- the road (PlayerControllerRoad.cpp)
    // Shielded by any shield (deadly items, boxes) or, for snow, dung and tornadoes, a revive one.
    static constexpr float kRearEndGap = 0.5f;
    static constexpr float kSkyRoadLead = 230.0f;
    static constexpr float kSkyRoadTakeOff = 1.93f;
    // The finish, another rider's bike, then the road item's reaction.
    void hitTrigger(engine::Collider* collider) override;
    void RainbowJump() override;
    void LandingCheck() override;
    void RainbowLandingCheck();
    // The end of the sky road: the fall back to the track.
    void RainbowEndFall();
    // The weapon goes back on the rider's back once the strike has played.
    engine::Routine WaitAttackLStop();
    engine::Routine WaitAttackRStop();

  private:
    void ReactToItem(roadItem& item);
    void HitRider(engine::Collider* collider);
    void KillRider(RobotController& rider, const engine::Vector3& punchAt, const engine::Vector3& push);
    void Strike(bool toTheRight);
    engine::Routine WaitAttackStop(std::string_view state, float endTime, engine::Ref<engine::GameObject> hand);
    void EndSkyRoadFall();
    void RideFrame();
    void DropDown(GameManager& session);
    // The drop-down relay is listened to once, from the rider's first frame; the end of a drop
    // explodes the rider only while a cover death's drop is under way (a reset ends it), so a
    // drop cut short leaves nothing behind for the next one.
    void ListenToDropRelay(UIPlayerAnimationEvent* relay);
    void OnDropOver();
    engine::Ref<UIPlayerAnimationEvent> dropRelay_;
    bool dropping_ = false;
    void Steer(float& targetX, bool& hold);
    float TargetRotationSpeed();
    void CountDownClocks();
    void ApplyUpgrades();
    float StartItemRunDistance() const;
    bool StartItemsRun() const;
    void PlayOneShot(const engine::AudioClipPtr& clip);
    // Tutorial steps: each stage's case gives the target rotation speed.
    float NewRampStage(UserGuideNew* overlay, float y);
    float NewFlipStage(UserGuideNew* overlay, float y);
    float NewLandingStage(UserGuideNew* overlay);
    float NewFreeStage(UserGuideNew* overlay);
    void FailFlip(UserGuideNew* overlay);
    void ShowOldHint(UserGuide* overlay, bool first, bool second, bool third);
    float OldStage(UserGuide* overlay);
    void EaseTimeScale(bool growFromSlow);
    // Steering and speed of a tutorial frame; gives whether the bike is held.
    bool TutorialSteer(float& targetX);
    void TutorialMove(float targetX, bool hold);
    void SetMusicPitch(float pitch);
    void SendGuideStep(const char* step, const char* result);
    void SendReset(int type);
};

}  // namespace zandrove
