/*
 * Moves a rider step by step, judges its flips on landing and reacts to what it touches; IsPlayer
 * separates the player's rules from those of other riders. BikerMovement is the core: it updates
 * forward speed for ground or air, moves the transform, then either steers and checks for landing
 * or follows the terrain. In the air, Stunt adds up stunt_rot_acc and BikerRotSpeed earns
 * dash_fuel, and LandingJudge turns the two into a dash or a death. Contacts feed back through
 * buff_fuel, speed_drag, jumps and deaths. The previous-step fields are written last, since the
 * next step compares against them.
 */
#include "game/race/BikerBase.h"

#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/race/AI.h"
#include "game/race/GameManager.h"
#include "game/race/PlayerController.h"
#include "game/race/RaceQueries.h"
#include "game/race/roadItem.h"
#include "game/services/FEventSDK.h"
#include "game/settings_tools/DebugConfig.h"

namespace zandrove {

namespace {

using engine::Mathf;
using engine::Vector3;

const DebugConfig* Debug() { return DebugConfig::instance.get().get(); }

// Null when there is no session, so callers test the result before counting anything.
CompetitionRecord* Record() {
    GameManager* session = GameManager::instance.get().get();
    return session ? session->CompeRecord.get() : nullptr;
}

bool Playing() {
    const GameManager* session = GameManager::instance.get().get();
    return session && session->gameState == GameState::playing;
}

bool InTutorial() {
    const GameData* data = GameData::Instance();
    return data && data->isNoviceGuide == 1;
}

// The ray layers of the side check and the ground following.
int BoostPlatformMask() {
    // The mask is looked up once, on the first call, and reused for later rays.
    static const int mask = engine::LayerMask::GetMask({"BoostPlatform"});
    return mask;
}
int GroundMask() {
    static const int mask = engine::LayerMask::GetMask({"BoostPlatform", "Ground"});
    return mask;
}

}  // namespace

// ---------------------------------------------------------------- shared helpers

bool BikerBase::IsPlayer() const {
    if (IsAI) return false;
    const PlayerController* player = PlayerController::instance.get().get();
    return player == this;
}

// A rider's own conf wins over the shared instance. The fallback object is created once and kept,
// so the returned reference stays valid.
GameConfig& BikerBase::Conf() const {
    if (conf) return *conf;
    if (GameConfig* shared = GameConfig::instance.get().get()) return *shared;
    // A rider outside a race scene (a tool, a bare fixture) reads the tuning's defaults.
    static GameConfig* defaults = new GameConfig();
    return *defaults;
}

// Returns 1, which leaves a product unchanged, for riders other than the player, without GameData,
// or when the suit has no entry of this kind. Callers can therefore multiply or divide by it
// without a test.
float BikerBase::SuitFactor(SuitAddType kind) const {
    if (!IsPlayer()) return 1.0f;
    const GameData* data = GameData::Instance();
    if (!data) return 1.0f;
    auto it = data->curSuitAdd.find(kind);
    return it == data->curSuitAdd.end() ? 1.0f : it->second;
}

bool BikerBase::ContactsActive() const {
    if (!Playing()) return false;
    // A frozen AI rider ignores what it meets.
    if (IsAI) {
        if (const AI* brain = GetComponent<AI>(); brain && brain->IsUnVisible()) return false;
    }
    return true;
}

// fmod drops whole turns and keeps the sign: 400 becomes 40, and -30 stays -30.
float BikerBase::AngleDiff() const { return Fold(std::fmod(stunt_rot_acc, 360.0f)); }

// The sign tells the direction: positive for a backward flip, negative for the other stunt types.
float BikerBase::GetRotAngel() const {
    if (is_onground) return 0.0f;
    return stunt_type == kBackwardFlip ? stunt_rot_acc : -stunt_rot_acc;
}

float BikerBase::XFlipDiff() const {
    if (!rot_obj) return 0.0f;
    return Fold(rot_obj->transform()->localEulerAngles().x);
}

float BikerBase::YFlipDiff() const {
    if (!rot_obj) return 0.0f;
    return Fold(rot_obj->transform()->localEulerAngles().y);
}

void BikerBase::Start() {
    // jumpForce divides by baseSpeed, so this has to run before the first jump.
    baseSpeed = Conf().触屏车速;
    transform()->SetLocalScale(Vector3(1.5f, 1.5f, 1.5f));
}

// ---------------------------------------------------------------- speeds and rotation

float BikerBase::BikerSpeed(bool is_mouse_down) {
    if (is_onground) return is_mouse_down ? baseSpeed : Conf().离屏车速;
    // In the air the button has no effect on speed. Only the part of a flight above baseSpeed
    // loses speed, by the fraction AirDrag per call; at or below baseSpeed the speed is kept.
    if (motor_speed > baseSpeed) motor_speed -= motor_speed * AirDrag;
    return motor_speed;
}

float BikerBase::BikerRotSpeed(bool is_mouse_down) {
    const GameConfig& c = Conf();
    if (!is_mouse_down) {
        const float a = std::fmod(stunt_rot_acc, 360.0f);
        // With the button released, the bike turns back to upright by the nearer way: at 90
        // degrees the speed is negative and unwinds to 0, at 270 it is positive and carries on to
        // 360. Within 纠正目标角度 no correction is made and the bike turns at 离屏特技转速.
        if (Fold(a) > c.纠正目标角度) return a > 0.0f && a < 180.0f ? -c.纠正转圈速度 : c.纠正转圈速度;
        return c.离屏特技转速;
    }
    if (IsPlayer() && Debug() && Debug()->空中最多转一圈 && stunt_rot_acc > 360.0f) return 0.0f;
    // 360 / 触屏特技转速 is the number of steps a full turn takes at that speed, so one turn earns 空翻蓄气
    // in total, times the suit's factor. At 10 degrees a step, for example, each of the 36 steps
    // adds 1/36 of it. The first two air frames earn nothing.
    if (!is_onground && jump_frames > 2)
        dash_fuel += c.空翻蓄气 / (360.0f / c.触屏特技转速) * engine::Time::timeScale() *
                     SuitFactor(SuitAddType::chargeSpeed);
    return c.触屏特技转速;
}

void BikerBase::AirRotate(float target) {
    if (isInCoverDrop) return;
    const float ts = engine::Time::timeScale();
    // Eases the turning speed towards the target instead of jumping to it, so pressing or
    // releasing the button does not jerk the bike.
    rot_speed += (target - rot_speed) * rotLerp * ts;
    Stunt(rot_speed * ts);
}

// Turns the visible bike around the axis of the current stunt and adds the angle to stunt_rot_acc.
// The sum grows with positive rot whichever way the bike visibly turns, so the spin count and
// landing check work alike for the three stunt types.
void BikerBase::Stunt(float rot) {
    if (is_onground) return;
    if (rot_obj) {
        Vector3 axis = stunt_type == kForwardFlip  ? Vector3(rot, 0.0f, 0.0f)
                       : stunt_type == kBackwardFlip ? Vector3(-rot, 0.0f, 0.0f)
                                                     : Vector3(0.0f, rot, 0.0f);
        rot_obj->transform()->Rotate(axis, true);
    }
    stunt_rot_acc += rot;
    // A spin counts 普通落地角度 early, since landing that far short is still accepted: with a tolerance
    // of 40, the first spin would count at 320 degrees. spins_old only rises during a flight, so
    // rocking back and forth across the mark does not pay twice.
    const int n = static_cast<int>((stunt_rot_acc + Conf().普通落地角度) / 360.0f);
    if (n > spins_old && !isNoviceGuideFailed) {
        OnTurnAround();
        SpinCoin();
        spins_old = n;
    }
}

// ---------------------------------------------------------------- take-off

float BikerBase::jumpForce() {
    // In the tutorial the force ignores speed: 1.0 after a failed landing has set DeathType to
    // jump, otherwise 0.7.
    if (InTutorial()) return DeathType == EnumDeathType::jump ? 1.0f : 0.7f;
    const GameConfig& c = Conf();
    // The first ratio exceeded decides, so the five thresholds must run from high to low. Jump
    // divides the result by 0.6, which makes the take-off speed range from about 0.62 to 1.58
    // times baseSpeed outside the tutorial.
    const float r = motor_speed / baseSpeed;
    if (r > c.起跳速度比1) return 0.95f;
    if (r > c.起跳速度比2) return 0.85f;
    if (r > c.起跳速度比3) return 0.7f;
    if (r > c.起跳速度比4) return 0.58f;
    if (r > c.起跳速度比5) return 0.43f;
    return 0.37f;
}

void BikerBase::Jump() {
    // Raises a slow or backward-moving rider to a minimum forward speed. This comes before
    // jumpForce, which reads motor_speed.
    if (motor_speed < 0.2f) {
        z_speed = 0.2f;
        motor_speed = 0.2f;
    }
    y_speed = jumpForce() * baseSpeed / 0.6f;
    // Only a take-off from the ground picks a new stunt and clears the counters. A second ramp met
    // in mid-air renews the upward speed but keeps the flip, its angle and the frame count.
    if (is_onground) {
        stunt_type = engine::Random::Range(0, 3);
        stunt_rot_acc = 0.0f;
        spins_old = 0;
        jump_frames = 0;
        onJump();
    }
    is_onground = false;
}

// ---------------------------------------------------------------- movement

void BikerBase::LerpX(float target_pos, float rate) {
    Vector3 p = transform()->position();
    // The clamp keeps a large time scale or rate from overshooting: from 0 towards 2, a factor of
    // 0.25 moves to 0.5, and a factor of 3 stops at 2.
    p.x += (target_pos - p.x) * Mathf::Clamp(engine::Time::timeScale() * rate, 0.0f, 1.0f);
    transform()->SetPosition(p);
}

float BikerBase::GetSpeedRate() {
    return Conf().横向Lerp系数值 * GetSpeedFactor() * (IsInWaterSlide ? inWaterSpeedScale : 1.0f);
}

void BikerBase::EndDash() {
    // GroundSpeed calls this on each ground step without dash fuel. Testing dash_type before it is
    // cleared below makes the event fire once per dash.
    if ((dash_type == DashType::DASH || dash_type == DashType::PERFECT_DASH) && IsPlayer()) {
        if (EventManager* events = EventManager::Instance.get().get()) events->PlayerDashStoped.Invoke();
    }
    dash_type = DashType::NO_DASH;
    RaceQueries::SetShown(red_burner, false);
    RaceQueries::SetShown(blue_burner, false);
    RaceQueries::SetShown(turbo_forever, std::fabs(motor_speed) > 0.3f);
    CancelSuperDashEffect();
    particlePlayed = false;
}

// Works out the ground speed for this step. The boost and the dash each burn their own fuel and
// raise target, which the caller sees changed, and motor_speed then moves part of the way towards
// it.
void BikerBase::GroundSpeed(float& target, engine::TrailRenderer* trail, engine::ParticleSystem* trailParticle) {
    const float ts = engine::Time::timeScale();
    const GameConfig& c = Conf();
    if (buff_fuel > 0.0f) {
        buff_fuel -= ts;
        if (buff_FX) {
            RaceQueries::SetShown(buff_FX, true);
            RaceQueries::SetShown(dash_FX, false);
        }
        if (trail && !trail->emitting()) {
            trail->SetEmitting(true);
            trail->gameObject()->SetActive(true);
            if (trailParticle) trailParticle->Play();
        }
    }
    if (buff_fuel <= 0.0f) {
        buff_rate = 1.0f;
        RaceQueries::SetShown(buff_FX, false);
    }
    const bool dashing = dash_type == DashType::DASH || dash_type == DashType::PERFECT_DASH;
    if (dash_fuel > 0.0f && dashing) {
        float f = 1.0f;
        if (dash_type == DashType::DASH) {
            f = c.普通冲刺速度百分比;
            RaceQueries::SetShown(red_burner, true);
        } else {
            f = c.完美冲刺速度百分比;
            RaceQueries::SetShown(blue_burner, true);
        }
        f *= SuitFactor(SuitAddType::N2OSpeed);
        RaceQueries::SetShown(turbo_forever, false);
        float burn = fuel_consume * ts;
        // The suit lengthens the player's dash by slowing the burn: a factor of 2 halves the burn
        // and doubles the time.
        if (IsPlayer()) burn /= SuitFactor(SuitAddType::N2OTime);
        dash_fuel -= burn;
        target *= f;
    }
    if (dash_fuel <= 0.0f) EndDash();
    target *= buff_rate * speed_drag;
    if (IsPlayer() && Debug() && Debug()->玩家三倍速) target *= 3.0f;
    // The tutorial can throw the rider backwards in the air; back on the ground the same speed
    // carries it forwards again.
    if (motor_speed < 0.0f) motor_speed = std::fabs(motor_speed);
    motor_speed += (target - motor_speed) * speedLerp * ts;
    // Recovers from a box hit by closing 5 percent of the gap to 1 per unit of time scale, so 0.5
    // becomes 0.525 after one step at scale 1.
    speed_drag += ts * (1.0f - speed_drag) * 0.05f;
}

void BikerBase::AirSpeed(engine::TrailRenderer* trail, engine::ParticleSystem* trailParticle) {
    RaceQueries::SetShown(buff_FX, false);
    // Counts steps in the air. BikerRotSpeed uses the count to delay fuel, and LandingJudge to
    // tell a real jump from a small hop.
    jump_frames += 1;
    if (jump_frames > 10) {
        // A dash does not survive a long jump; its fuel stays for the next landing.
        RaceQueries::SetShown(dust, false);
        RaceQueries::SetShown(red_burner, false);
        RaceQueries::SetShown(blue_burner, false);
        RaceQueries::SetShown(turbo_forever, false);
        dash_type = DashType::NO_DASH;
    }
    if (trail) trail->SetEmitting(false);
    if (trailParticle) trailParticle->Stop();
    if (InTutorial() && noviceGuideBackState == 0 && (DeathType == EnumDeathType::jump || motor_speed > 0.0f))
        motor_speed = -0.45f;
}

void BikerBase::BikerMovement(float target_x_pos, float target, engine::TrailRenderer* trail,
                              engine::ParticleSystem* trailParticle) {
    const float ts = engine::Time::timeScale();
    // GroundSpeed changes target, so the requested speed is kept for choosing speedLerp at the
    // end.
    const float wanted = target;
    if (isInCoverDrop) {
        dash_type = DashType::DEATH;
        motor_speed = 0.0f;
    } else if (is_onground) {
        GroundSpeed(target, trail, trailParticle);
    } else {
        AirSpeed(trail, trailParticle);
    }
    if (dash_fuel <= 0.0f && buff_fuel <= 0.0f && trail) {
        trail->SetEmitting(false);
        if (trailParticle) trailParticle->Stop();
    }

    engine::Transform* t = transform();
    const Vector3 v = damageVelocity;
    // When the rider moves backwards, the damage push is mirrored along with it.
    Vector3 step = motor_speed < 0.0f ? Vector3(-v.x, y_speed - v.y, motor_speed - v.z)
                                      : Vector3(v.x, y_speed + v.y, motor_speed + v.z);
    t->SetPosition(t->position() + step * ts);
    // Raising 0.95 to the time scale keeps the fade even: two steps at scale 0.5 fade as much as
    // one at scale 1.
    damageVelocity = damageVelocity * std::pow(0.95f, ts);
    y_speed = std::fmax(y_speed - gravity * ts, -FallLimit);

    if (motor_speed > baseSpeed * 1.06f) {
        StartDashEffect();
        if (!is_onground) RaceQueries::SetShown(dash_FX, false);
    } else {
        if (blur) blur->SetEnabled(false);
        RaceQueries::SetShown(dash_FX, false);
    }
    // Plays the recovery only on the step where a perfect dash ends, and only if the dash
    // animation is still running.
    if (dash_type == DashType::NO_DASH && dash_type_prev == DashType::PERFECT_DASH && ani &&
        ani->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Dash_001"))
        ani->Play("Dash_recover");

    if (const PlayerController* player = PlayerController::instance.get().get()) {
        const float z = t->position().z;
        const float pz = player->transform()->position().z;
        // Only riders from 2 units behind the player to 150 ahead cast the side ray. Its return
        // value is not needed here, because sideHit itself pushes the rider out of a platform.
        if (z > pz - 2.0f && z < pz + 150.0f) {
            engine::RaycastHit hit;
            sideHit(hit);
        }
    }

    // A nearly still player follows the ground under both wheels instead of steering and checking
    // for a landing.
    if (IsPlayer() && !InTutorial() && motor_speed < 0.12f) {
        TerrainAdapt();
    } else {
        LerpX(target_x_pos, GetSpeedRate());
        x_diff = target_x_pos - t->position().x;
        UpdateRotation();
        LandingCheck();
    }

    const GameConfig& c = Conf();
    // The rate chosen here is used by GroundSpeed on the next step.
    if (dash_type != DashType::NO_DASH)
        speedLerp = c.fastLerp;
    else
        speedLerp = wanted > 0.1f ? c.slowLerp : c.slowLerpDec;
    // These stay at the end: the landing check needs the earlier ground state to spot a touchdown,
    // and UpdateRotation takes its lean from the sideways move since previousPosition.
    is_onground_prev = is_onground;
    dash_type_prev = dash_type;
    previousPosition = t->position();
}

void BikerBase::UpdateRotation() {
    engine::Transform* t = transform();
    // The sideways move of one step sets the lean, capped at 21 degrees of yaw and 15 of roll.
    // Moving 0.1 to the right gives u = -0.1, so a yaw of 7 and a roll of -5. DeltaAngle takes the
    // short way round, from 350 to 7 through 0.
    const float u = Mathf::Clamp(previousPosition.x - t->position().x, -0.3f, 0.3f);
    const float yaw = -70.0f * u;
    const float roll = 50.0f * u;
    const float k = Mathf::Clamp01(engine::Time::timeScale() * 0.15f);
    Vector3 e = t->localEulerAngles();
    e.y += k * Mathf::DeltaAngle(e.y, yaw);
    e.z += k * Mathf::DeltaAngle(e.z, roll);
    t->SetLocalEulerAngles(e);
}

bool BikerBase::sideHit(engine::RaycastHit& hit) {
    const float s = x_diff >= 0.0f ? 1.0f : -1.0f;
    const Vector3 p = transform()->position();
    // The ray starts 0.1 behind the centre, seen from the side it points to, so its 0.8 length
    // reaches 0.7 past the centre.
    const Vector3 origin(p.x - s * 0.1f, p.y + 0.1f, p.z - 0.4f);
    const Vector3 dir = x_diff < 0.0f ? Vector3(-1.0f, 0.0f, 0.0f) : Vector3(1.0f, 0.0f, 0.0f);
    if (!engine::Physics::Raycast(origin, dir, hit, 0.8f, BoostPlatformMask())) return false;
    // Keeps the rider's centre 0.65 from the platform. At x = 1.0 heading right with a hit at 1.5,
    // the gap is 0.5 and the rider is set to 0.85. A hit between 0.65 and 0.7 away still returns
    // true but moves nothing.
    if (std::fabs(p.x - hit.point.x) < 0.65f) transform()->SetPosition(Vector3(hit.point.x - s * 0.65f, p.y, p.z));
    return true;
}

// ---------------------------------------------------------------- ground and landing

void BikerBase::NormalLandingCheck() {
    engine::Transform* t = transform();
    Vector3 p = t->position();
    // The road lies at height 0. During a cover drop the test is skipped, so the rider can sink
    // below it.
    if (p.y <= 0.0f && !isInCoverDrop) {
        p.y = 0.0f;
        t->SetPosition(p);
        y_speed = 0.0f;
        is_onground = true;
        // Judges the landing on the touchdown step only, not on each step spent on the ground.
        if (!is_onground_prev) {
            RaceQueries::SetShown(dust, true);
            LandingJudge();
            OnLand();
        }
        if (rot_obj) {
            engine::Transform* r = rot_obj->transform();
            r->SetLocalRotation(engine::Quaternion::Lerp(r->localRotation(), engine::Quaternion::identity(), 0.08f));
        }
        t->SetLocalRotation(engine::Quaternion::Lerp(t->localRotation(), engine::Quaternion::identity(), 0.08f));
    } else {
        is_onground = false;
    }
}

void BikerBase::calcFuelConsume() {
    // A landing with no fuel left (a first ramp without a flip, or fuel burnt below 0) has no
    // finite rate by the rule; it takes the rule's limit at 0 fuel, which is the start N2O's rate,
    // so a later N2O grant burns down and ends.
    if (dash_fuel <= 0.0f) {
        fuel_consume = 5.0f;
        return;
    }
    // A dash lasts 100 - a * a units of time scale before any suit bonus, so extra fuel brings
    // less and less time. Fuel 100 gives a = 9, 19 units and a rate of about 5.26; fuel 500 gives
    // a = 5 and 75 units; from 1000 up it stays at 100 units.
    const float a = 10.0f - Mathf::Clamp(dash_fuel / 100.0f, 0.0f, 10.0f);
    fuel_consume = dash_fuel / (100.0f - a * a);
}

void BikerBase::LandingJudge() {
    // Shorter hops skip the judgement and only reset the frame count and call onGround.
    if (jump_frames > 12) {
        const bool player = IsPlayer();
        const GameConfig& c = Conf();
        CompetitionRecord* record = player ? Record() : nullptr;
        if (record) record->rotTimes += static_cast<int>((stunt_rot_acc + c.普通落地角度) / 360.0f);
        if (FallDown_FX && noviceGuideBackState == -1) FallDown_FX->Play();
        // DEATH stands unless one of the two good landings below replaces it.
        dash_type = DashType::DEATH;
        calcFuelConsume();
        Touchdown();
        const float n = c.普通落地角度 * SuitFactor(SuitAddType::landAngel);
        const float p = c.完美落地角度 * SuitFactor(SuitAddType::perfactLandAngel);
        const float d = Fold(std::fmod(stunt_rot_acc, 360.0f));
        GameManager* session = player ? GameManager::instance.get().get() : nullptr;
        // The stricter limit is tested first, since a perfect landing would normally pass the
        // wider one too. With 10 fuel or less the dash type is still set, but the landing shows no
        // effect and is not counted.
        if (d < p) {
            dash_type = DashType::PERFECT_DASH;
            if (dash_fuel > 10.0f) {
                if (ani) ani->Play("Dash_001");
                ShowPerfectDashUI();
                RaceQueries::SetShown(dash_FX, true);
                playJetSoundPerfect();
                if (record) record->dashTimes += 1;
                if (session) session->perfectDrop += 1;
            }
        } else if (d < n) {
            dash_type = DashType::DASH;
            if (dash_fuel > 10.0f) {
                ShowDashUI();
                RaceQueries::SetShown(dash_FX, true);
                playJetSound();
                if (record) record->dashTimes += 1;
                if (session) session->niceDrop += 1;
            }
        } else {
            DeathType = EnumDeathType::jump;
            Death();
        }
        if (player) {
            if (EventManager* events = EventManager::Instance.get().get()) {
                LandInfo info;
                info.LandAngel = d;
                info.DashFuel = dash_fuel;
                events->PlayerLanded.Invoke(info);
            }
        }
    }
    jump_frames = 0;
    onGround();
}

// Finds the ground below a wheel, from 1 unit above the rider's height to 1 below. On a miss it
// returns a point at the rider's own height. For riders other than the player is_hit is left
// untouched, so callers set it to false first.
engine::Vector3 BikerBase::ContactPoint(float z_offset, bool& is_hit) {
    if (!IsPlayer()) return Vector3::zero();
    engine::Transform* t = transform();
    const Vector3 p = t->position();
    const float pitch = t->eulerAngles().x * Mathf::Deg2Rad;
    const float dz = std::cos(pitch) * z_offset;
    engine::RaycastHit hit;
    is_hit = engine::Physics::Raycast(Vector3(p.x, p.y + 1.0f, p.z + dz), Vector3::down(), hit, 2.0f, GroundMask());
    return is_hit ? hit.point : Vector3(p.x, p.y, p.z + dz);
}

bool BikerBase::TerrainAdapt() {
    bool frontHit = false, rearHit = false;
    front_point = ContactPoint(0.5f, frontHit);
    rear_point = ContactPoint(-0.5f, rearHit);
    engine::Transform* t = transform();
    // On level ground the points differ only in z, atan2 gives 90 and the pitch is 0. With the
    // front as far above the rear as it is ahead of it, atan2 gives 45 and the pitch is -45, nose
    // up.
    const float pitch =
        std::atan2(front_point.z - rear_point.z, front_point.y - rear_point.y) * Mathf::Rad2Deg - 90.0f;
    Vector3 e = t->localEulerAngles();
    // The pitch closes at least a tenth of the gap per call when the speed factor is 0, and more
    // as the factor grows.
    e.x += Mathf::Clamp01(GetSpeedFactor() * 0.4f + 0.1f) * Mathf::DeltaAngle(e.x, pitch);
    t->SetLocalEulerAngles(e);
    float h = (front_point.y + rear_point.y) / 2.0f;
    if (h < 0.01f && !isInCoverDrop) h = 0.0f;
    Vector3 p = t->position();
    p.y = h;
    t->SetPosition(p);
    is_onground = true;
    if ((!frontHit || !rearHit) && !isInCoverDrop) y_speed = 0.0f;
    if (rot_obj) rot_obj->transform()->SetLocalRotation(engine::Quaternion::identity());
    return rearHit;
}

// ---------------------------------------------------------------- contacts

bool BikerBase::ClearLanding() {
    engine::RaycastHit hit;
    // A rider still on its way up is refused, so a ramp cannot launch it again straight after
    // take-off. The side ray may also push the rider away from a platform.
    return !sideHit(hit) && y_speed <= 0.0f;
}

void BikerBase::OnTriggerEnter(engine::Collider* other) {
    // A rider with more than one collider can meet the same object twice in a step; the second
    // report is dropped. ContactsActive comes first, so contacts ignored outside play take up no
    // slot.
    if (!ContactsActive() || !FirstTouchThisStep(other->gameObject())) return;
    ReactToRoadItem(other);
}

bool BikerBase::FirstTouchThisStep(const engine::GameObject* other) {
    const float step = engine::Time::fixedTime();
    // fixedTime stays the same within a physics step, so a new value means a new step and an empty
    // list.
    if (step != touchedAt_) {
        touchedAt_ = step;
        touchedCount_ = 0;
    }
    for (int i = 0; i < touchedCount_; ++i)
        if (touched_[i] == other) return false;
    // More objects than slots in one step: the rest react as they come.
    if (touchedCount_ < kTouchesPerStep) touched_[touchedCount_++] = other;
    return true;
}

void BikerBase::ReactToRoadItem(engine::Collider* other) {
    roadItem* item = other->GetComponent<roadItem>();
    if (!item) {
        hitTrigger(other);
        return;
    }
    const bool player = IsPlayer();
    // A shielded player returns early from the deadly cases, which also skips the hitTrigger call
    // at the end.
    const bool shielded = UndeadClock > 0;
    CompetitionRecord* record = player ? Record() : nullptr;
    const GameConfig& c = Conf();
    switch (item->type) {
        case RoadItemType::obstacle:
        case RoadItemType::rainbowObstacle:
            if (isReviveShield) return;
            if (ClearLanding()) {
                if (record) record->itemTimes += 1;
                if (!isInCoverDrop) Jump();
            }
            break;
        case RoadItemType::speed:
            if (player) {
                if (record) {
                    record->itemTimes += 1;
                    record->buffTimes += 1;
                }
                playBuffSound();
            }
            // Sets the fuel rather than adding to it, so a second speed item restarts the boost
            // instead of stacking it.
            buff_fuel = c.加速buff燃料;
            buff_rate = dash_type != DashType::NO_DASH ? c.加速buff冲刺加成 : c.加速buff普通加成;
            if (buff_FX) {
                RaceQueries::SetShown(buff_FX, true);
                RaceQueries::SetShown(dash_FX, false);
            }
            if (buff_FX2) {
                if (auto* ps = buff_FX2->GetComponent<engine::ParticleSystem>()) ps->Play();
            }
            break;
        case RoadItemType::explosion:
            if (player) {
                if (shielded) return;
                if (record) record->collisionDeadTimes += 1;
                // The object's name decides the kind of death: with "Stuck" anywhere in it the
                // type is Stuck, otherwise collide.
                DeathType = std::string(other->gameObject()->name()).find("Stuck") != std::string::npos
                                ? EnumDeathType::Stuck
                                : EnumDeathType::collide;
                Death();
            }
            break;
        case RoadItemType::box:
            if (player) {
                if (shielded) return;
                if (record) record->boxDeadTimes += 1;
                OnTouchBox();
            }
            break;
        case RoadItemType::rainbow:
            if (ClearLanding()) {
                if (record) record->itemTimes += 1;
                if (!isInCoverDrop) RainbowJump();
            }
            break;
        // Unlike the other deadly items, this one also kills riders that are not the player.
        case RoadItemType::rainbowExplosion:
            if (!player) {
                FEventSDK::LogEvent("DeathByRainbowAI");
            } else {
                if (shielded) return;
                if (record) record->collisionDeadTimes += 1;
                if (GameManager* session = GameManager::instance.get().get()) session->isDeathByRainBow = true;
                FEventSDK::LogEvent("DeathByRainbow");
            }
            DeathType = EnumDeathType::collide;
            Death();
            break;
        case RoadItemType::water:
            // Slows or quickens sideways steering through GetSpeedRate until OnTriggerExit clears
            // it.
            IsInWaterSlide = true;
            item->PlaySound();
            break;
        case RoadItemType::cover:
            if (player) {
                if (shielded) return;
                item->PlaySound();
                if (record) {
                    record->collisionDeadTimes += 1;
                    record->sewer += 1;
                }
                DeathType = EnumDeathType::cover;
                Death();
            }
            break;
        case RoadItemType::panda:
            if (player) {
                if (shielded) return;
                item->PlaySound();
                if (record) {
                    record->hitPandaDeath = true;
                    record->collisionDeadTimes += 1;
                    record->panda += 1;
                }
                if (auto* animator = other->gameObject()->GetComponentInChildren<engine::Animator>())
                    animator->Play("HitDown");
                DeathType = EnumDeathType::panda;
                Death();
            }
            break;
        case RoadItemType::Stuckpoint:
            if (ClearLanding()) {
                if (player) {
                    if (record) record->itemTimes += 1;
                    isJumpStuckpoint = true;
                }
                if (!isInCoverDrop) Jump();
            }
            break;
        case RoadItemType::train:
            if (player) {
                if (shielded) return;
                if (record) record->collisionDeadTimes += 1;
                DeathType = EnumDeathType::train;
                Death();
            }
            break;
        default:
            break;
    }
    hitTrigger(other);
}

void BikerBase::OnTriggerExit(engine::Collider* other) {
    if (!ContactsActive()) return;
    const roadItem* item = other->GetComponent<roadItem>();
    if (item && item->type == RoadItemType::water) IsInWaterSlide = false;
}

void BikerBase::OnCollisionEnter(engine::Collision& collision) {
    const roadItem* item = collision.gameObject()->GetComponent<roadItem>();
    if (!item || item->type != RoadItemType::box || UndeadClock > 0) return;
    if (engine::Rigidbody* body = collision.rigidbody()) {
        Vector3 d = collision.gameObject()->transform()->position() - transform()->position();
        // Shoves the box directly away from the rider. VelocityChange ignores mass, so light and
        // heavy boxes leave alike. The length test avoids normalizing a zero vector when the two
        // positions coincide.
        if (d.magnitude() >= 0.00001f) body->AddForce(d.normalized() * 60.0f, engine::ForceMode::VelocityChange);
    }
    // The hit slows the rider even if the box has no body to push; GroundSpeed then lets
    // speed_drag climb back to 1.
    speed_drag = Conf().箱子减速系数;
}

}  // namespace zandrove
