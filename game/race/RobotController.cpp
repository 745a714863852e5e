/*
 * Runs one computer-driven rider through a race: movement, knocks, death and reset. Awake gathers
 * the components and settings, Reset puts the rider back to a paused and unhurt state, and Update
 * then moves it each frame unless Paused or bikeDeath is set. Contacts arrive in hitTrigger, and a
 * hit from the player arrives in Attack; a deadly obstacle kills at once, while an attack kills
 * after a timed fall. Death leads to PlayExplode, directly or after the cover drop. The riders
 * share the session's passAwayPos list, which keeps crashes at nearly the same spot from repeating
 * the explosion.
 */
#include "game/race/RobotController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/MissingAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/race/AI.h"
#include "game/race/GameManager.h"
#include "game/race/PlayerController.h"
#include "game/race/RaceQueries.h"
#include "game/race/roadItem.h"
#include "game/services/FSystemSetting.h"

namespace zandrove {

namespace {

using engine::Vector3;
using RaceQueries::SetShown;

// Without player state the sound counts as off.
bool SoundOn() {
    const GameData* data = GameData::Instance();
    return data && data->SoundSwitch == 1;
}

bool HighTier() { return FSystemSetting::GetGraphicLevel() == EGraphicLevel::HIGH; }

// The object may be hidden, so it is switched on before Play; StopParticles leaves it active.
void PlayParticles(engine::GameObject* go) {
    if (!go) return;
    go->SetActive(true);
    if (auto* ps = go->GetComponent<engine::ParticleSystem>()) ps->Play();
}

void StopParticles(engine::GameObject* go) {
    if (!go) return;
    if (auto* ps = go->GetComponent<engine::ParticleSystem>()) ps->Stop();
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void RobotController::Awake() {
    IsAI = true;
    rb = GetComponent<engine::Rigidbody>();
    ai = GetComponent<AI>();
    if (GameManager* session = RaceQueries::Session()) conf = session->GetComponent<GameConfig>();
    ani = GetComponentInChildren<engine::Animator>();
    // Only the boxes on the first child are gathered, and SetCollidersEnabled switches exactly
    // these.
    boxCollider.clear();
    if (transform()->childCount() > 0)
        for (engine::BoxCollider* box : transform()->GetChild(0)->gameObject()->GetComponents<engine::BoxCollider>())
            boxCollider.emplace_back(box);
    if (engine::Transform* t = engine::FindChild(transform(), "CharacterCollider/player_motorbike 1/FXs/motorbike_dust"))
        dust = t->gameObject();
    if (engine::Transform* t = engine::FindChild(transform(), "CharacterCollider")) rot_obj = t->gameObject();
    gravity = Conf().重力加速度;
    FallLimit = Conf().下落限速;
    AirDrag = Conf().空中减速率;
    // AIDead adds the same 0.015 for every wait of this length; change both together, or the fall
    // no longer matches AIFallDownTime.
    wfs = 0.015f;
}

void RobotController::Start() {
    aiSPeed = Conf().AISpeedSlow;
    ox = transform()->position().x;
    SetShown(dust, false);
    explodeSound = GetComponent<engine::AudioSource>();
    if (explodeSound) explodeSound->SetEnabled(SoundOn());
}

void RobotController::Update() {
    if (Paused || bikeDeath) return;
    const float ts = engine::Time::timeScale();
    // An unseen rider skips steering, trails and air rotation and only slides forward. z_speed is
    // a distance per frame: 0.5 at a time scale of 0.5 moves it 0.25.
    if (ai && ai->IsUnVisible()) {
        engine::Transform* t = transform();
        const Vector3 p = t->position();
        t->SetPosition(Vector3(p.x, p.y, p.z + z_speed * ts));
        return;
    }
    engine::TrailRenderer* trailMark = ai ? ai->trail.get() : nullptr;
    engine::ParticleSystem* trailFx = ai ? ai->trailParticle.get() : nullptr;
    BikerMovement(moveToX, z_speed, trailMark, trailFx);
    AirRotate(tg_rot_speed);
}

// ---------------------------------------------------------------- the model's hooks

float RobotController::GetSpeedRate() { return hSpeed / static_cast<float>(Conf().FramePerSeconds); }

void RobotController::onJump() {
    if (ai) ai->OnFly(y_speed);
}

// Only a rider in the fly state lands: it goes back to running and is unpaused. In other states
// the call changes nothing, so a finished rider stays finished.
void RobotController::onGround() {
    if (!ai || ai->aiState != AIState::fly) return;
    ai->aiState = AIState::run;
    Paused = false;
}

// ---------------------------------------------------------------- reset and speeds

void RobotController::Reset() {
    StopParticles(ExplosionFor(HighTier()));
    if (rb) rb->SetConstraints(rb->constraints() | engine::RigidbodyConstraints::FreezeRotation);
    rot_speed = tg_rot_speed = dash_fuel = stunt_rot_acc = y_speed = 0.0f;
    // Must come before Paused is set below, because landing from the fly state clears Paused and
    // would leave the reset rider running.
    onGround();
    IsInWaterSlide = false;
    bikeDeath = false;
    Paused = true;
    isOnGround = isOnGroundPrev = true;
    motorSpeed = baseSpeed;
    dashType = DashType::NO_DASH;
    SetShown(dust, true);
    ShowMotorModel();
    HideAllDeathDisplay();
    // A hidden field (the tutorial, a reward level) is reset too; its animator stays as it is.
    if (ani && ani->gameObject()->activeInHierarchy()) ani->Play("Dash_recover");
    if (rot_obj) rot_obj->transform()->SetLocalRotation(engine::Quaternion::identity());
    fallen = false;
    damageVelocity = Vector3::zero();
    SetCollidersEnabled(true);
    isInCoverDrop = false;
    if (rb) rb->SetIsKinematic(true);
    // The rider takes over the player's current lerps at each reset; without a player it keeps
    // those it had.
    if (const PlayerController* player = PlayerController::instance.get().get()) {
        speedLerp = player->speedLerp;
        rotLerp = player->rotLerp;
    }
    if (explodeSound) explodeSound->SetEnabled(SoundOn());
}

// Sets the running speed and also the base that Reset copies into motorSpeed. StopMove leaves the
// base alone, so a stop does not lose it.
void RobotController::SetBaseSpeed(float spd) { z_speed = baseSpeed = spd; }

void RobotController::StopMove() {
    z_speed = 0.0f;
    motorSpeed = 0.0f;
}

// Keeps a random share of motorSpeed and shifts the target by up to 1 to either side, held within
// the road's -3.5 to 3.5. From 3.2 the draw runs from 2.2 to 4.2, and anything above 3.5 becomes
// 3.5.
void RobotController::StopMoveWithRandomSpeed() {
    z_speed = 0.0f;
    motorSpeed = engine::Random::Range(0.0f, motorSpeed);
    moveToX = engine::Mathf::Clamp(engine::Random::Range(moveToX - 1.0f, moveToX + 1.0f), -3.5f, 3.5f);
}

// Swaps the running velocity with the parked one, so calls must come in pairs. With (0, 0, 0.5)
// running and zero parked, the first call stops the rider and the second brings the 0.5 back.
void RobotController::SwitchVelocity() {
    const Vector3 running(x_speed, y_speed, z_speed);
    x_speed = pausedVelocity.x;
    y_speed = pausedVelocity.y;
    z_speed = pausedVelocity.z;
    pausedVelocity = running;
}

void RobotController::AddDashFuel(float scale) { dash_fuel += Conf().空翻蓄气 * scale; }
void RobotController::AddUpdateDashFuel() { dash_fuel += Conf().空翻蓄气; }

void RobotController::StartMoveL() { hSpeed = -Conf().AISpeedMoveHorizon; }
void RobotController::StartMoveR() { hSpeed = Conf().AISpeedMoveHorizon; }

// ---------------------------------------------------------------- death

engine::GameObject* RobotController::ExplosionFor(bool high) const { return high ? death.get() : deathLow.get(); }

void RobotController::SetCollidersEnabled(bool on) {
    for (const engine::Ref<engine::BoxCollider>& box : boxCollider)
        if (box) box->SetEnabled(on);
}

// A rider that has finished can no longer die. Otherwise rotation is unfrozen, Update is stopped
// through bikeDeath, the effects are hidden and the AI records how far it got. The explosion and
// the wreck are left to PlayExplode.
void RobotController::Death() {
    if (ai && ai->aiState == AIState::complete) return;
    if (rb) rb->SetConstraints(rb->constraints() & ~engine::RigidbodyConstraints::FreezeRotation);
    bikeDeath = true;
    SetShown(dust, false);
    if (blur) blur->SetEnabled(false);
    for (auto* fx : {&dash_FX, &buff_FX, &blue_burner, &red_burner, &turbo_forever}) SetShown(*fx, false);
    dash_fuel = 0.0f;
    dashType = DashType::DEATH;
    if (rot_obj) rot_obj->transform()->SetLocalRotation(engine::Quaternion::identity());
    transform()->SetLocalRotation(engine::Quaternion::identity());
    if (ai) {
        ai->SetAIState(AIState::dead);
        ai->deadDistance = transform()->position().z;
        ai->aiLiveState = AILiveState::dead;
    }
    // Falling into a cover plays the drop first and returns, so the bike stays visible while it
    // sinks; PlayExplode then runs from the relay's DropOver.
    if (DeathType == EnumDeathType::cover && ani) {
        ani->Play("PlayerAndBike_DropDown");
        if (auto* relay = ani->GetComponent<UIPlayerAnimationEvent>())
            relay->DropOver.AddListener(this, &RobotController::OnDropOver);
        return;
    }
    PlayExplode();
}

void RobotController::OnDropOver() { PlayExplode(); }

void RobotController::PlayExplode() {
    if (ani) {
        // Takes off the listener added by a cover death, so that a later drop does not explode
        // twice.
        if (auto* relay = ani->GetComponent<UIPlayerAnimationEvent>())
            relay->DropOver.RemoveListener(this, &RobotController::OnDropOver);
    }
    GameManager* session = RaceQueries::Session();
    const Vector3 here = transform()->position();
    // A crash within 1.5 of a recorded one gets neither explosion nor sound, but the bike is still
    // swapped for a wreck below.
    bool near = false;
    if (session)
        for (const Vector3& p : session->passAwayPos)
            if (Vector3::Distance(p, here) < 1.5f) near = true;
    if (!near) {
        const PlayerController* player = PlayerController::instance.get().get();
        // Distance ahead of the player, or 0 without one. At 30 the effect follows the graphics
        // tier, at 90 the low one is used on every tier, and at -5 none is shown, though the sound
        // still plays.
        const float a = player ? here.z - player->transform()->position().z : 0.0f;
        if (a >= 0.0f && a <= 70.0f)
            PlayParticles(ExplosionFor(HighTier()));
        else if (a > 70.0f)
            PlayParticles(deathLow.get());
        if (explodeSound) {
            explodeSound->SetEnabled(SoundOn());
            explodeSound->Play();
        }
    }
    HideMotorModel();
    ShowRandomDeathDisplay();
    // Recorded after the nearness test, or the rider would find its own position there and stay
    // silent. The recorded point keeps the height of the crash, while the rider itself is put down
    // to y 0 afterwards.
    if (session && std::find(session->passAwayPos.begin(), session->passAwayPos.end(), here) == session->passAwayPos.end())
        session->passAwayPos.push_back(here);
    transform()->SetPosition(Vector3(here.x, 0.0f, here.z));
}

// The model's parent is sunk by 100 rather than deactivated, so the objects under it stay active.
// ShowMotorModel returns it to local zero, which must therefore be its resting place.
void RobotController::HideMotorModel() {
    SetCollidersEnabled(false);
    if (MotorModel && MotorModel->transform()->parent())
        MotorModel->transform()->parent()->SetLocalPosition(Vector3(0.0f, -100.0f, 0.0f));
    if (ai) SetShown(ai->DisplayInfoObject, false);
}

void RobotController::ShowMotorModel() {
    SetCollidersEnabled(true);
    if (MotorModel && MotorModel->transform()->parent())
        MotorModel->transform()->parent()->SetLocalPosition(Vector3::zero());
    if (ai) SetShown(ai->DisplayInfoObject, true);
}

void RobotController::ShowRandomDeathDisplay() {
    engine::GameObject* wrecks = ai ? ai->DeathDisplayModel.get() : nullptr;
    if (!wrecks) return;
    engine::Transform* t = wrecks->transform();
    const int n = t->childCount();
    if (n > 0) {
        // Of three wrecks with a pick of 1, the second is shown at a random heading and the others
        // are switched off, including one left from an earlier death.
        const int pick = engine::Random::Range(0, n);
        for (int i = 0; i < n; ++i) {
            engine::GameObject* wreck = t->GetChild(i)->gameObject();
            wreck->SetActive(i == pick);
            if (i == pick)
                wreck->transform()->SetLocalEulerAngles(Vector3(0.0f, engine::Random::Range(0.0f, 360.0f), 0.0f));
        }
    }
    wrecks->SetActive(true);
}

void RobotController::HideAllDeathDisplay() {
    if (ai) SetShown(ai->DeathDisplayModel, false);
}

// Does nothing for a living rider, so a late call after a reset is harmless to it.
void RobotController::checkStopExplosionRoundFire() {
    if (bikeDeath) StopParticles(ExplosionFor(HighTier()));
}

// ---------------------------------------------------------------- knocks

void RobotController::Attack() {
    fallen = true;
    if (rb) rb->SetConstraints(rb->constraints() & ~engine::RigidbodyConstraints::FreezeRotation);
    const PlayerController* player = PlayerController::instance.get().get();
    const float x = transform()->position().x;
    if (player && player->transform()->position().x > x) {
        moveToX = std::max(x - 5.0f, -3.5f);
        if (ani) ani->Play("Flop_left_001");
    } else {
        moveToX = std::min(x + 5.0f, 3.5f);
        if (ani) ani->Play("Flop_right_001");
    }
    hSpeed = Conf().AISpeedMoveHorizon;
    StartCoroutine(AIDead());
}

// Counts fixed steps, not measured time: an AIFallDownTime of 0.15 takes about ten waits. A time
// of zero or less kills without waiting.
engine::Routine RobotController::AIDead() {
    float t = 0.0f;
    while (t < Conf().AIFallDownTime) {
        t += 0.015f;
        co_await engine::WaitForSeconds(wfs);
    }
    hSpeed = 0.0f;
    Death();
}

void RobotController::hitTrigger(engine::Collider* collider) {
    if (ai && ai->IsUnVisible()) return;
    // Of the road items only the explosion kind affects this rider; contact with the others ends
    // here.
    if (auto* item = collider->GetComponent<roadItem>()) {
        if (item->type == RoadItemType::explosion) Death();
        return;
    }
    engine::GameObject* other = collider->gameObject();
    // At the finish the colliders go off as well, so riders coming in behind no longer touch this
    // one.
    if (other->CompareTag("end_collider")) {
        Paused = true;
        if (ai) ai->SetAIState(AIState::complete);
        SetCollidersEnabled(false);
        return;
    }
    if (!other->CompareTag("bike_collider")) return;
    engine::Transform* parent = other->transform()->parent();
    RobotController* rider = parent ? parent->gameObject()->GetComponent<RobotController>() : nullptr;
    if (!rider || (ai && ai->aiState == AIState::complete)) return;
    if (rider->ai && rider->ai->aiState == AIState::dead) return;
    // Only the rider behind acts. At z 10 against 11 the difference is -1, so the one in front
    // gets a forward push of 0.5 and this one's own push is cleared. Seen from the front rider the
    // difference is +1 and nothing happens, so one bump is not counted twice.
    if (transform()->position().z - rider->transform()->position().z < -0.5f) {
        rider->damageVelocity = Vector3(0.0f, 0.0f, 0.5f);
        damageVelocity = Vector3::zero();
    }
}

}  // namespace zandrove
