// The player's death and what brings the rider back: the death code and queue, the explosion that
// hands over to the race session's revive offer, the revive's dash and shield, and the N2O of the
// start items.

#include <cmath>

#include "engine/assets/MissingAssets.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameConfig.h"
#include "game/race/GameManager.h"
#include "game/race/LevelManager.h"
#include "game/race/PlayerController.h"
#include "game/race/RaceQueries.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove {

using namespace RaceQueries;

namespace {

// The race record's code of each kind of death.
int DeathCode(EnumDeathType type) {
    switch (type) {
        case EnumDeathType::jump:
            return 3;
        case EnumDeathType::Stuck:
            return 4;
        case EnumDeathType::cover:
            return 5;
        case EnumDeathType::panda:
            return 6;
        case EnumDeathType::train:
            return 7;
        case EnumDeathType::none:
        case EnumDeathType::collide:
            break;
    }
    return 2;
}

}  // namespace

void PlayerController::Death() {
    // The sky road cannot kill: a failed landing there only ends the dash.
    if (RainbowMode) {
        dash_type = DashType::NO_DASH;
        return;
    }
    if (InTutorial()) {
        StartCoroutine(GuideDeath());
        return;
    }
    UIManager* hub = Hub();
    if (hub) hub->HideShit();
    GameManager* session = Session();
    if (!session || session->gameState != GameState::playing) return;
    const float z = transform()->position().z;
    const float length = LevelManager::totalLength.get();
    if (z >= length) return;
    CompetitionRecord& record = *session->CompeRecord;
    if (length > 0.0f) record.runPercent = static_cast<int>(std::floor(z / length * 10.0f)) * 10;
    session->ShortVibration();
    if (ani) ani->Play("motor_alive");
    if (rot_obj) rot_obj->transform()->SetLocalRotation(engine::Quaternion::identity());
    if (isJumpStuckpoint) DeathType = EnumDeathType::Stuck;

    record.stage_result = DeathCode(DeathType);
    if (DeathType == EnumDeathType::jump) ++record.dropDeadTimes;
    if (DeathType == EnumDeathType::Stuck) record.isOnStuckPointDeath = true;
    if (DeathType == EnumDeathType::cover)
        DropDown(*session);
    else
        PlayExplode();
    session->PushDeathCode(record.stage_result);

    bike_death = true;
    SetShown(dust, false);
    if (blur) blur->SetEnabled(false);
    for (auto* fx : {&dash_FX, &buff_FX, &blue_burner, &red_burner, &turbo_forever}) SetShown(*fx, false);
    if (trailParticle && trailParticle->isPlaying()) trailParticle->Stop();
    if (oildFX) {
        oildFX->SetActive(false);
        if (auto* particles = oildFX->GetComponent<engine::ParticleSystem>()) particles->Stop();
    }
    if (DashMask) DashMask->gameObject()->SetActive(false);
    z_speed = motor_speed = hspeed = dash_fuel = buff_fuel = 0.0f;
    if (auto* body = GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    isInCoverDrop = false;
    if (engineSound) engineSound->SetEnabled(false);
    SetShown(StuntGas, false);
    SetShown(MagnetEffect, false);
    ResetBarrier();
    if (hub) {
        hub->hideJumpGuide();
        hub->hideUserGuide02();
        hub->StartUI(false);
    }
}

// The rider and bike fall into the open well; the explosion waits for the end of that animation.
// Without the animation's relay the race would wait for good, so the rider explodes at once.
void PlayerController::DropDown(GameManager& session) {
    if (ani) ani->Play("PlayerAndBike_DropDown");
    auto* relay = ani ? ani->GetComponent<UIPlayerAnimationEvent>() : nullptr;
    if (!relay) {
        if (engine::MissingAssets* missing = engine::MissingAssets::Active())
            missing->Report("component", "UIPlayerAnimationEvent");
        PlayExplode();
        return;
    }
    ListenToDropRelay(relay);
    dropping_ = true;
    session.gameState = GameState::pause;
    session.SetAllAIState(AIState::pause);
}

void PlayerController::ListenToDropRelay(UIPlayerAnimationEvent* relay) {
    if (!relay || dropRelay_.get() == relay) return;
    dropRelay_ = engine::Ref<UIPlayerAnimationEvent>(relay);
    relay->DropOver.AddListener(this, &PlayerController::OnDropOver);
}

void PlayerController::OnDropOver() {
    if (dropping_) PlayExplode();
}

void PlayerController::PlayExplode() {
    dropping_ = false;
    HideMotorBike();
    ShowDeathMotor();
    if (death)
        if (auto* particles = death->GetComponent<engine::ParticleSystem>()) particles->Play();
    playExplodeSound();
    if (playerAttackAnimator) playerAttackAnimator->Play("DeathFlyAway_ani");
    if (GameManager* session = Session()) session->MakeMistake();
}

void PlayerController::SetReviveReward() {
    isRevivedReward = true;
    const UIManager* hub = Hub();
    // The second revive of a race gets the short dash.
    if (hub && hub->reviveCout == 1) {
        dash_fuel = 300.0f;
        fuel_consume = 3.3333333f;
    } else {
        dash_fuel = 1000.0f;
        fuel_consume = 4.1666665f;
    }
    if (UIManager* nos = Hub()) nos->SetNOSValue(dash_fuel);
    SetShield(300, true);
    if (trailParticle) trailParticle->Stop();
}

void PlayerController::SetUseItemLastN2O() {
    fuel_consume = 5.0f;
    UIManager* hub = Hub();
    const float seconds = hub ? hub->recoverCameraBeforeHideStartItemItem : 0.0f;
    dash_fuel = seconds * 5.0f * static_cast<float>(Conf().FramePerSecondsLow);
    if (hub) hub->SetNOSValue(dash_fuel);
}

void PlayerController::UseFuelOil() {
    if (oildFX) {
        oildFX->SetActive(true);
        if (auto* particles = oildFX->GetComponent<engine::ParticleSystem>()) particles->Play();
    }
    baseSpeed *= 1.15f;
    ResetGravity();
    ResetFallLimit();
}

}  // namespace zandrove
