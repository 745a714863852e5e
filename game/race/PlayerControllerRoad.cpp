// The player's side of the road: what a road item does to the rider after the model's own reaction,
// the bumps and kills of AI riders, and the sky road from the jump to the landing after the fall.

#include <algorithm>
#include <string_view>

#include "engine/assets/Templates.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/race/CameraController.h"
#include "game/race/CompetitionRecord.h"
#include "game/race/LevelManager.h"
#include "game/race/PlayerController.h"
#include "game/race/PunchEffect.h"
#include "game/race/RaceQueries.h"
#include "game/race/RobotController.h"
#include "game/race/coinAudio.h"
#include "game/race/roadItem.h"
#include "game/services/FEventSDK.h"

namespace zandrove {

namespace {

using namespace RaceQueries;
using engine::Vector3;

// Null without a session or a record, so callers test it before counting.
CompetitionRecord* Record() {
    GameManager* session = Session();
    return session ? session->CompeRecord.get() : nullptr;
}

void PlayParticles(const engine::Ref<engine::GameObject>& fx) {
    if (!fx) return;
    if (auto* ps = fx->GetComponent<engine::ParticleSystem>()) ps->Play();
}

void Vibrate() {
    if (GameManager* session = Session()) session->ShortVibration();
}

void SetUnvisibleFrontDistance(float d) {
    if (GameManager* session = Session()) session->UnvisibleFrontDistance = d;
}

}  // namespace

// ---------------------------------------------------------------- contacts

void PlayerController::hitTrigger(engine::Collider* collider) {
    // Tags are tested before the item component, and the first match ends the handling. The finish
    // counts only while the game is playing; in other states the contact is dropped.
    if (!collider) return;
    engine::GameObject* other = collider->gameObject();
    if (other->CompareTag("end_collider")) {
        if (GameManager* session = Session(); session && session->gameState == GameState::playing)
            session->ArrivalsEnd();
        return;
    }
    if (other->CompareTag("bike_collider")) {
        HitRider(collider);
        return;
    }
    if (roadItem* item = other->GetComponent<roadItem>()) ReactToItem(*item);
}

void PlayerController::ReactToItem(roadItem& item) {
    const bool shielded = UndeadClock > 0;
    // Snow, dung and tornadoes also respect a revive shield.
    const bool weatherShielded = shielded || isReviveShield;
    CompetitionRecord* record = Record();
    const GameConfig& c = Conf();
    coinAudio* pickup = item.GetComponentInChildren<coinAudio>(true);
    engine::GameObject* object = item.gameObject();
    switch (item.type) {
        case RoadItemType::obstacle:
        case RoadItemType::rainbowObstacle:
            // Obstacles act here only during a lesson, when tut_stage is above 0. Touching one
            // starts the flip stage with an upward speed of 0.7. A repeated contact in stage 2
            // renews the lift but neither logs again nor moves playerY, the height the fall is
            // measured from.
            if (isReviveShield || tut_stage <= 0) return;
            if (tut_stage != 2) {
                FEventSDK::LogEvent("rotate");
                // A new lesson measures its fall from this take-off, not from an earlier jump's top.
                playerY = transform()->position().y;
            }
            tut_stage = 2;
            y_speed = 0.7f;
            stunt_type = kForwardFlip;
            // A rider being rewound after a failed flip keeps its own gravity; the light lesson
            // gravity is for a fresh attempt.
            if (!isNoviceGuideFailed) LessonGravity(true);
            return;
        case RoadItemType::box:
            if (shielded) return;
            speed_drag = c.箱子减速系数;
            playBoxSound();
            return;
        case RoadItemType::coin:
            if (pickup) pickup->pick(RewardLevel() ? c.rewardCoinValue : c.coinValue);
            // Assigned, not added, so a row of coins holds the count at its full value instead of
            // summing it.
            coin_cd = kCoinBatchFrames;
            return;
        case RoadItemType::key:
            if (pickup) pickup->pickKey();
            PlayParticles(keyBuff_FX);
            return;
        case RoadItemType::TreasureChest:
            if (pickup) pickup->pickChest();
            PlayParticles(TreasureChestBuff_FX);
            return;
        case RoadItemType::rainbowEnd:
            RainbowEndFall();
            return;
        case RoadItemType::diamond:
            if (pickup) pickup->pickDiamond(1);
            diamond_cd = kDiamondBatchFrames;
            return;
        case RoadItemType::N2O:
            // A perfect dash at once, even in the air; the fuel burns at the last landing's rate.
            PlayParticles(keyBuff_FX);
            if (record) record->n2oPack += 1;
            dash_type = DashType::PERFECT_DASH;
            // Adds to the fuel left: 500 becomes 1500. fuel_consume is not touched.
            dash_fuel += 1000.0f;
            if (UIManager* hub = Hub()) hub->SetNOSValue(dash_fuel);
            item.PlaySound();
            object->SetActive(false);
            return;
        case RoadItemType::snow:
            if (weatherShielded) return;
            if (record) record->snowman += 1;
            // A second snowman restarts the full freeze instead of extending it. HitRider reads
            // this value to drop the strike and the punch sound on side hits.
            frozenTime = frozenEachTime;
            SetShown(frozenGO, true);
            if (frozenParticle) frozenParticle->Play();
            motor_speed = 0.0f;
            item.PlaySound();
            object->SetActive(false);
            if (item.OnHitEffect) item.OnHitEffect->Play();
            return;
        case RoadItemType::poop:
            if (weatherShielded) return;
            if (item.OnHitEffect) item.OnHitEffect->Play();
            item.PlaySound();
            if (record) record->poop += 1;
            if (UIManager* hub = Hub()) hub->ShowShit();
            object->SetActive(false);
            return;
        case RoadItemType::tornado:
            if (weatherShielded) return;
            item.PlaySound();
            if (record) record->sandStorm += 1;
            if (tornadoFX) {
                tornadoFX->gameObject()->SetActive(true);
                tornadoFX->Play();
            }
            // The method is named by a string, so renaming ResetEnviroment without changing this
            // text breaks the link with no compile error. The tornado effect would then keep
            // running.
            Invoke("ResetEnviroment", tornadoTime);
            // The tornado is shrunk to nothing but stays active, unlike the snow, poop and N2O
            // items, which are switched off.
            object->transform()->SetLocalScale(Vector3::zero());
            return;
        default:
            return;
    }
}

// ---------------------------------------------------------------- other riders

void PlayerController::HitRider(engine::Collider* collider) {
    engine::Transform* parent = collider->transform()->parent();
    // A bike collider without a rider body behind it counts nothing.
    RobotController* rider = parent ? parent->gameObject()->GetComponent<RobotController>() : nullptr;
    if (!rider) return;
    const Vector3 me = transform()->position();
    const Vector3 them = parent->position();
    // Negative when the other rider is ahead. With a gap of 2, a player at z 100 and a rider at
    // 103 give -3, a rear-end hit. Anything closer, or any contact in the air, falls through to
    // the side hit below, which kills even without a shield.
    const float dz = me.z - them.z;
    if (dz < -kRearEndGap && is_onground) {
        playPunchSound();
        Vibrate();
        if (UndeadClock <= 0) {
            // Unshielded: the player slows and pushes the rider ahead; no kill.
            speed_drag = Conf().箱子减速系数;
            rider->damageVelocity = Vector3(0.0f, 0.0f, motor_speed);
            if (!isInCoverDrop && frozenTime == 0.0f) PlayBikeHitFx();
            return;
        }
        // An AI bike carries two colliders: its second entry finds the rider fallen already.
        if (rider->fallen) return;
        // With a shield the rear-end hit kills and throws the rider forward at one and a half
        // times the player's speed, against exactly that speed for the unshielded push.
        KillRider(*rider, Vector3(0.0f, 1.0f, 1.7f), Vector3(0.0f, 0.0f, motor_speed * 1.5f));
        return;
    }
    if (rider->fallen) return;
    if (is_onground) Vibrate();
    // s points from the player to the rider. A player at x 3 and a rider at x 1 give -1, so the
    // punch effect appears at -0.8 and the rider is pushed left. Equal positions count as left,
    // and Strike below is called with the same choice.
    const float s = me.x >= them.x ? -1.0f : 1.0f;
    KillRider(*rider, Vector3(s * 0.8f, 1.0f, 0.0f), Vector3(s * 0.2f, 0.0f, 0.3f));
    // A frozen rider kills silently and does not strike.
    if (frozenTime > 0.0f) return;
    playPunchSound();
    if (is_onground) Strike(them.x > me.x);
}

// Counts the kill unconditionally, so callers must rule out an already fallen rider first;
// otherwise the bike's second collider would count it twice.
void PlayerController::KillRider(RobotController& rider, const Vector3& punchAt, const Vector3& push) {
    if (CompetitionRecord* record = Record()) record->killAmount += 1;
    if (engine::GameObject* punch = PunchEffectPf ? punchEffects.Take() : nullptr) {
        punch->transform()->SetLocalPosition(punchAt);
        punch->transform()->SetLocalRotation(engine::Quaternion::identity());
        // Effects come from a pool, so a reused one may already carry its PunchEffect; adding it
        // blindly would stack copies.
        if (!punch->GetComponent<PunchEffect>()) punch->AddComponent<PunchEffect>();
    }
    // Set before Attack() so the push is in place when the rider reacts.
    rider.damageVelocity = push;
    rider.Attack();
    if (FlipFX) FlipFX->Play();
    if (UIManager* hub = Hub()) hub->PlayerKillOnce();
}

namespace {
// The attack clips by side (left, right), named whole so a strike builds no string.
constexpr std::string_view kWeaponAttacks[2] = {"Left_WeaponAttack_001", "Right_WeaponAttack_001"};
// Indexed by side, then by kick (0) or punch (1); Strike uses its booleans directly as indices, so
// the order matters.
constexpr std::string_view kBareAttacks[2][2] = {{"LeftKick_ani_001", "LeftPunch_ani_001"},
                                                 {"RightKick_ani_001", "RightPunch_ani_001"}};
}  // namespace

void PlayerController::Strike(bool toTheRight) {
    if (!playerAttackAnimator) return;
    if (isHasWeapon) {
        // The weapon moves to the striking hand by showing that hand's object and hiding bWp. The
        // coroutine swaps them back when the attack clip is done.
        SetShown(toTheRight ? rWp : lWp, true);
        SetShown(bWp, false);
        StartCoroutine(toTheRight ? WaitAttackRStop() : WaitAttackLStop());
        playerAttackAnimator->Play(kWeaponAttacks[toTheRight]);
        return;
    }
    const bool punch = engine::Random::Range(0, 2) == 0;
    playerAttackAnimator->Play(kBareAttacks[toTheRight][punch]);
}

// Polls once a frame until the named state has played past endTime, then returns the weapon. The
// state may not be current yet when the coroutine starts, so another state only means waiting on.
// hand is taken by value and state views a string literal, so both stay valid across the waits. If
// the animator disappears, the routine ends without swapping.
engine::Routine PlayerController::WaitAttackStop(std::string_view state, float endTime,
                                                  engine::Ref<engine::GameObject> hand) {
    for (;;) {
        if (!playerAttackAnimator) co_return;
        const engine::AnimatorStateInfo info = playerAttackAnimator->GetCurrentAnimatorStateInfo(0);
        if (info.IsName(state) && info.normalizedTime > endTime) break;
        co_await engine::NextFrame();
    }
    SetShown(bWp, true);
    SetShown(hand, false);
}

engine::Routine PlayerController::WaitAttackLStop() { return WaitAttackStop("Left_WeaponAttack_001", 0.95f, lWp); }
engine::Routine PlayerController::WaitAttackRStop() { return WaitAttackStop("Right_WeaponAttack_001", 1.0f, rWp); }

// ---------------------------------------------------------------- the sky road

void PlayerController::RainbowJump() {
    // Only a take-off from the ground starts a new stunt; a rider already in the air keeps its
    // running flip and spin count.
    if (is_onground) {
        stunt_type = engine::Random::Range(0, 3);
        stunt_rot_acc = 0.0f;
        spins_old = 0;
        jump_frames = 0;
        SetShown(StuntGas, true);
        onJump();
    }
    // RainbowMode lets the entry run once per visit. Without it a second contact would move the
    // road again and multiply AirDrag by 4 once more.
    if (RainbowRoad && !RainbowMode) {
        const GameConfig& c = Conf();
        y_speed = kSkyRoadTakeOff;
        // The sky road's gravity is not scaled by the base speed.
        gravity = c.重力加速度;
        RainbowMode = true;
        CompetitionRecord* record = Record();
        if (record) record->isOnRainbowed = true;
        engine::Transform* road = RainbowRoad->transform();
        const Vector3 at = road->position();
        // The road is placed ahead in proportion to base speed, so that a faster bike, which
        // covers more ground while climbing, still meets it. At base speed 2, a lead of 50 and a
        // rider at z 300, it stands at 400. Setting the scale to one shows it; EndSkyRoadFall
        // hides it with zero.
        road->SetPosition(Vector3(at.x, at.y, transform()->position().z + baseSpeed * kSkyRoadLead));
        road->SetLocalScale(Vector3::one());
        z_speed = baseSpeed;
        motor_speed = std::max(motor_speed, baseSpeed);
        if (CameraController* camera = CameraController::instance.get().get()) camera->UseRainbowCam();
        RainbowFall = false;
        // z_speed equals base speed by now, so this asks whether the bike is more than 10% above
        // it: at base speed 2, 2.5 qualifies and 2.1 does not. The raised drag lasts until
        // EndSkyRoadFall or setDethFalse restores it.
        if (motor_speed > z_speed * 1.1f) AirDrag *= 4.0f;
        if (record) record->rainbowJump = 1;
        SetUnvisibleFrontDistance(0.0f);
        const LevelManager* level = LevelManager::instance.get().get();
        if (level && level->GetRainBowIns())
            if (GameData* data = Data()) {
                data->rainbowOccuredFree += 1;
                data->SetRainbowOccured();
            }
    }
    // Cleared last because the take-off branch at the top depends on it.
    is_onground = false;
}

// RainbowEndFall clears RainbowMode, so the fall from the sky road is judged by the normal check,
// whose ground is the track.
void PlayerController::LandingCheck() {
    if (RainbowMode)
        RainbowLandingCheck();
    else
        NormalLandingCheck();
}

void PlayerController::RainbowLandingCheck() {
    engine::Transform* t = transform();
    Vector3 p = t->position();
    // Above the road nothing changes.
    if (y_speed > 0.0f || p.y > RainbowHeight) return;
    // Pins a rider at or below the road to its height on each call: at a road height of 50, a
    // falling rider at 49.6 is lifted to 50 and loses its vertical speed.
    p.y = RainbowHeight;
    t->SetPosition(p);
    y_speed = 0.0f;
    is_onground = true;
    // The dust, the judgement and OnLand belong to the moment of landing, while the levelling
    // below goes on for as long as the rider is on the road.
    if (LandTrigger()) {
        SetShown(dust, true);
        LandingJudge();
        OnLand();
    }
    const engine::Quaternion none = engine::Quaternion::identity();
    if (rot_obj) {
        engine::Transform* r = rot_obj->transform();
        // Each call removes about 8% of the remaining tilt, so 30 degrees becomes roughly 27.6,
        // and the bike levels out smoothly.
        r->SetLocalRotation(engine::Quaternion::Lerp(r->localRotation(), none, 0.08f));
    }
    t->SetLocalRotation(engine::Quaternion::Lerp(t->localRotation(), none, 0.08f));
}

void PlayerController::RainbowEndFall() {
    // The guard makes the tripling happen once per fall; a second end contact would otherwise
    // raise gravity and FallLimit to nine times their values. The small upward speed gives a hop
    // before the drop.
    if (!RainbowFall) {
        gravity *= 3.0f;
        FallLimit *= 3.0f;
        RainbowMode = false;
        y_speed = 0.3f;
        is_onground = false;
        motor_speed = std::max(motor_speed, baseSpeed);
        SetShown(StuntGas, true);
        onJump();
    }
    // Set after the guarded block, which reads it. OnLand later sees this flag and calls
    // EndSkyRoadFall.
    RainbowFall = true;
    SetUnvisibleFrontDistance(100.0f);
}

// Undoes what the jump and the fall changed: camera, gravity, fall limit and air drag. The values
// are reset to their sources, not divided back, so the result does not depend on which factors
// were applied.
void PlayerController::EndSkyRoadFall() {
    if (CameraController* camera = CameraController::instance.get().get()) camera->UseGameCam();
    ResetGravity();
    ResetFallLimit();
    RainbowFall = false;
    AirDrag = Conf().空中减速率;
    if (RainbowRoad) RainbowRoad->transform()->SetLocalScale(Vector3::zero());
}

}  // namespace zandrove
