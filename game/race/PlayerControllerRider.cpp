/*
 * Runs the player's sounds, effects, shield and starting fuel, and resets the rider before a ride
 * and at the finish. Small hooks pass jumps, landings and dashes on to the hub, the session and
 * the effect objects; the hub, the session and the sound sources may be absent and are tested
 * before use. The reset is one long ordered pass: it clears motion, fuel and flags first, then
 * grants start fuel, applies the sound setting and loads the upgrades. Pitch, dash and blur
 * effects scale with motor_speed / baseSpeed, so baseSpeed must not be zero.
 */
#include <cmath>
#include <string>

#include "engine/assets/MissingAssets.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/Utility.h"
#include "game/liveops/UserGuideNew.h"
#include "game/race/GameManager.h"
#include "game/race/LevelManager.h"
#include "game/race/PlayerController.h"
#include "game/race/RaceQueries.h"
#include "game/race/RaceUpgrades.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove {

namespace {

using namespace RaceQueries;

}  // namespace

// ---------------------------------------------------------------- sounds

void PlayerController::PlayEngineSound() {
    // The pitch closes part of the gap on each call instead of jumping. On the ground the target
    // runs from 0.5 at standstill to 1.0 at base speed, so a pitch of 0.5 at base speed moves to
    // 0.6, then 0.68. In the air the target is a fixed 0.8, approached more slowly.
    if (is_onground)
        sndPitch += (motor_speed / baseSpeed * 0.5f + 0.5f - sndPitch) * 0.2f;
    else
        sndPitch += (0.8f - sndPitch) * 0.08f;
    if (engineSound) engineSound->SetPitch(sndPitch);
}

// The jet sound and the one-shot clips share dashSound, so toggleAudio switches them together. A
// missing clip is skipped silently here.
void PlayerController::PlayOneShot(const engine::AudioClipPtr& clip) {
    if (dashSound && clip) dashSound->PlayOneShot(clip);
}

void PlayerController::playJetSound() {
    if (dashSound) dashSound->Play();
}
void PlayerController::playJetSoundPerfect() { PlayOneShot(perfectSound); }
void PlayerController::playBuffSound() { PlayOneShot(buffSound); }
void PlayerController::playExplodeSound() { PlayOneShot(explodeSound); }
void PlayerController::playPunchSound() { PlayOneShot(punchSound); }
void PlayerController::playBoxSound() { PlayOneShot(boxSound); }
void PlayerController::playCheerSound() { PlayOneShot(cheerSound); }

// n counts from 1, so kill 1 plays killSound[0]. A number outside the list or an empty slot is
// reported as a missing clip, and nothing plays.
void PlayerController::playKillSound(int n) {
    if (n < 1 || n > static_cast<int>(killSound.size()) || !killSound[n - 1]) {
        if (engine::MissingAssets* missing = engine::MissingAssets::Active())
            missing->Report("clip", "killSound " + std::to_string(n));
        return;
    }
    PlayOneShot(killSound[n - 1]);
}

// Without game data the sound counts as switched off, not on.
void PlayerController::toggleAudio() {
    const GameData* data = GameData::Instance();
    toggleAudio(data && data->SoundSwitch == 1);
}

void PlayerController::toggleAudio(bool on) {
    if (engineSound) engineSound->SetEnabled(on);
    if (dashSound) dashSound->SetEnabled(on);
}

// ---------------------------------------------------------------- the model's hooks

void PlayerController::ShowDashUI() {
    if (UIManager* hub = Hub()) hub->SpeedUpRemindUI();
}

void PlayerController::ShowPerfectDashUI() {
    if (UIManager* hub = Hub()) hub->SprintSpeedRemindUI();
}

void PlayerController::OnTurnAround() {
    if (FlipFX) FlipFX->Play();
}

void PlayerController::SpinCoin() {
    if (UIManager* hub = Hub()) hub->TurnCoinsAddition();
}

void PlayerController::Touchdown() {
    if (UIManager* hub = Hub()) hub->TouchdownHandle();
}

void PlayerController::onJump() {
    if (UIManager* hub = Hub()) hub->PalyerLiftoff();
    SetShown(StuntGas, true);
}

void PlayerController::OnLand() {
    // The landing after the sky road's fall gives the track camera and the ground's gravity back.
    if (RainbowFall) EndSkyRoadFall();
    SetShown(StuntGas, false);
    if (UIManager* hub = Hub()) hub->hideJumpGuide();
    if (GameManager* session = Session()) session->ShortVibration();
}

void PlayerController::OnTouchBox() {
    if (GameManager* session = Session()) session->ShortVibration();
}

void PlayerController::StartDashEffect() {
    const GameManager* session = Session();
    // Blur needs the high-end flag, an average above 45 FPS and a rider on the ground. Its
    // strength stays at the lower limit up to a speed ratio of 1.3; beyond that it adds the span
    // between the limits times the ratio over the product of the two dash factors. With limits 0.2
    // and 0.8, a product of 2 and a ratio of 1.5, it is 0.2 + 0.6 * 0.75 = 0.65.
    if (isHighEnd && session && session->AvgFPS > 45.0f && blur) {
        const GameConfig& c = Conf();
        blur->SetEnabled(is_onground);
        float amount = c.模糊系数下限;
        const float r = motor_speed / baseSpeed;
        if (r > 1.3f) amount += (c.模糊系数上限 - c.模糊系数下限) * r / (c.加速buff冲刺加成 * c.完美冲刺速度百分比);
        blur->blurAmount = amount;
    }
    if (DashMask && DashMask->gameObject()->activeInHierarchy() && DashMask->enabled()) DashMask->Play("BlackCover");
}

void PlayerController::CancelSuperDashEffect() {
    // Acts only once the speed is back within 1% of base speed or lower. Clearing isBurning makes
    // later calls return here, so the mask's closing clip and its coroutine start once per burn.
    if (!(motor_speed < baseSpeed * 1.01f && isBurning)) return;
    isBurning = false;
    // The race camera's field of view returns to its cruising maximum with the camera's controller.
    if (DashMask && DashMask->gameObject()->activeInHierarchy() && DashMask->enabled())
        DashMask->Play("BlackCover_Back");
    StartCoroutine(KillDashMask());
}

// Leaves the closing clip 0.3 seconds on screen before the mask is hidden. The mask is tested
// again after the wait because it may have gone meanwhile.
engine::Routine PlayerController::KillDashMask() {
    co_await engine::WaitForSeconds(0.3f);
    if (DashMask) DashMask->gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- effects called by the start items

void PlayerController::ShowShiedFX() {
    if (BarrierFx) BarrierFx->Play();
}

void PlayerController::ShowOilFX() {
    if (!oildFX) return;
    oildFX->SetActive(true);
    if (auto* ps = oildFX->GetComponent<engine::ParticleSystem>()) ps->Play();
}

void PlayerController::HideOilFX() {
    if (!oildFX) return;
    oildFX->SetActive(false);
    if (auto* ps = oildFX->GetComponent<engine::ParticleSystem>()) ps->Stop();
}

void PlayerController::ShowMagnetFX() { SetShown(MagnetEffect, true); }
void PlayerController::HideMagnetFX() { SetShown(MagnetEffect, false); }

void PlayerController::PlayBikeHitFx() {
    if (bikeHitFX) bikeHitFX->Play();
}

void PlayerController::ResetEnviroment() {
    if (tornadoFX) tornadoFX->Stop();
}

void PlayerController::ShowMotorBike() {
    if (!motorAnimator) return;
    // Shown first: a hidden animator takes no Play, and the bike would keep its hiding pose.
    motorAnimator->gameObject()->SetActive(true);
    motorAnimator->Play("Tilting");
}

void PlayerController::HideMotorBike() {
    if (!motorAnimator) return;
    // The reverse order of ShowMotorBike: the hiding pose has to be set while the object is still
    // active.
    motorAnimator->Play("motor_hide");
    motorAnimator->gameObject()->SetActive(false);
}

void PlayerController::ShowDeathMotor() { SetShown(PlayerDeathMotor, true); }
void PlayerController::HideDeathMotor() { SetShown(PlayerDeathMotor, false); }

// ---------------------------------------------------------------- shield

void PlayerController::SetShield(int n, bool revive) {
    // UndeadClock and isReviveShield are separate protections: ReactToItem tests them apart, so a
    // revive shield also stops obstacles, while a box looks only at the clock. The colour is set
    // before Play so that new particles start with it.
    isReviveShield = revive;
    UndeadClock = n;
    if (BarrierFx) {
        BarrierFx->SetStartColor(revive ? PSMRevive : PSMNormal);
        BarrierFx->Play();
    }
}

// Restores the colour only; the clock, the revive flag and a playing barrier stay as they are.
// ResetBarrier stops the effect and clears the flag.
void PlayerController::ResetShield() {
    if (BarrierFx) BarrierFx->SetStartColor(PSMNormal);
}

void PlayerController::ResetBarrier() {
    if (BarrierFx) BarrierFx->Stop();
    if (BarrierAni) BarrierAni->Play("Normal");
    isReviveShield = false;
}

// ---------------------------------------------------------------- N2O

void PlayerController::SetStartN2O() {
    isRevivedReward = true;
    dash_fuel = 1500.0f;
    if (UIManager* hub = Hub()) hub->SetNOSValue(1500.0f);
    // 1500 / 300 gives 5 per burn step, the same rate the other start grants use.
    fuel_consume = dash_fuel / 300.0f;
}

// ---------------------------------------------------------------- ready to ride

void PlayerController::setDethFalse(bool IsStart) {
    GameData* data = GameData::Instance();
    UIManager* hub = Hub();
    if (trailParticle) trailParticle->Stop();
    SetShown(StuntGas, false);
    DeathType = EnumDeathType::none;
    PauseFoward = false;
    // A shield bought for the start must survive this reset, so the clock and barrier are cleared
    // only when none is in use.
    if (!(data && data->IsUseShield)) {
        UndeadClock = 0;
        ResetBarrier();
    }
    ResetShield();
    ResetGravity();
    ResetFallLimit();
    AirDrag = Conf().空中减速率;

    if (DashMask) DashMask->gameObject()->SetActive(false);
    if (engineSound) {
        engineSound->SetPitch(0.2f);
        engineSound->SetEnabled(true);
    }
    dash_type = dash_type_prev = DashType::NO_DASH;
    if (playerAttackAnimator) playerAttackAnimator->SetEnabled(true);
    bike_death = false;
    IsInWaterSlide = false;
    if (hub) hub->HideShit();

    SetShown(dust, true);
    // The list holds addresses so that the references are not copied.
    for (auto* fx : {&blue_burner, &red_burner, &turbo_forever, &dash_FX, &buff_FX, &Rainbow_FX}) SetShown(*fx, false);
    ShowMotorBike();
    HideDeathMotor();
    if (ani) ani->Play("motor_alive");
    dropping_ = false;
    isLayStand = IsStart;
    if (playerAttackAnimator) {
        playerAttackAnimator->SetBool("is_stand", IsStart);
        if (!IsStart) playerAttackAnimator->Play("LayStand_ani");
    }
    // The crown is searched for once and kept; later resets reuse the found object.
    if (!CrownObject && MotorModel) CrownObject = Utility::FindHideChildGameObject(MotorModel.get(), "Crown_mesh_001");
    SetShown(CrownObject, false);

    // Must come before the start grants below, which write dash_fuel again.
    y_speed = z_speed = motor_speed = hspeed = buff_fuel = dash_fuel = 0.0f;
    jump_frames = 0;
    isInCoverDrop = RainbowMode = RainbowFall = false;
    // Only the height changes; the rider keeps its place along and across the road. Both ground
    // flags are set below to match, so the rider does not appear to have just landed.
    engine::Vector3 p = transform()->position();
    p.y = 0.0f;
    transform()->SetPosition(p);
    if (rot_obj) rot_obj->transform()->SetLocalRotation(engine::Quaternion::identity());
    stunt_type = 0;
    frozenTime = 0.0f;
    is_onground = is_onground_prev = true;
    isRevivedReward = true;

    // Fuel for the start run is the number of uses times 5 times the frame rate, burnt at 5: 3
    // uses at 30 frames give 450, enough for 90 steps. Without a session 5 uses are assumed.
    if (!InTutorial() && StartItemsRun()) {
        const GameManager* session = Session();
        fuel_consume = 5.0f;
        dash_fuel = static_cast<float>((session ? session->preStartToUseToolsTimes : 5) * 5 *
                                       Conf().FramePerSecondsLow);
        if (hub) hub->SetNOSValue(dash_fuel);
    }
    // Comes after the engine source was enabled above, so the player's sound setting has the last
    // word.
    toggleAudio();
    // These grants assign the fuel and so replace a start run's amount. A reward level or the
    // unlimited trial comes first with 19900; otherwise a start or trial N2O gives 1500.
    if (RewardLevel() || (Conf().试用功能无限时间 == 1 && data && data->IsStartUseN2O == 1)) {
        isRevivedReward = true;
        dash_fuel = 19900.0f;
        if (hub) hub->SetNOSValue(dash_fuel);
        fuel_consume = 5.0f;
    } else if (data && (data->IsStartUseN2O == 1 || data->IsTryRewardUseN2O == 1)) {
        SetStartN2O();
    }

    deltaTime = 0.3f;
    if (trail) {
        trail->SetEmitting(false);
        trail->SetTime(0.0f);
        trail->gameObject()->SetActive(false);
        trail->Clear();
    }
    if (trailParticle) trailParticle->Stop();
    if (blur) blur->SetEnabled(false);
    ApplyUpgrades();
    LaunchingDistance = !InTutorial() && StartItemsRun() ? StartItemRunDistance() : kLaunchingDistance;
    // Empties only the gauge; dash_fuel keeps what was granted above.
    if (hub) hub->SetNOSValue(0.0f);
    isJumpStuckpoint = false;
}

void PlayerController::ApplyUpgrades() {
    // The upgrades are written into the shared config, so other readers of these values see them
    // too. A missing upgrade entry leaves the current values in place.
    GameConfig& c = Conf();
    if (const LevelUpEntity* velocity = RaceUpgrades::Velocity()) {
        c.slowLerp = velocity->velocityLow;
        c.fastLerp = velocity->velocityHigh;
    }
    if (const LevelUpEntity* speed = RaceUpgrades::Speed()) {
        baseSpeed = speed->speedEffect;
        c.触屏车速 = baseSpeed;
    }
}

void PlayerController::setTrail() {
    if (trail) trail->SetTime(1.0f);
}

// ---------------------------------------------------------------- the finish

void PlayerController::setArrivalsEnd() {
    SetShown(StuntGas, false);
    if (DashMask) DashMask->gameObject()->SetActive(false);
    // The stored pitch is lowered together with the source; otherwise the next PlayEngineSound
    // would carry on from the old riding pitch.
    sndPitch = 0.2f;
    if (engineSound) engineSound->SetPitch(0.2f);
    SetShown(Rainbow_FX, true);
    if (GameData* data = GameData::Instance()) {
        // The finishing pose is the trigger named by the chosen action's itemModel; an unknown
        // action id leaves the rider in its current animation.
        const ItemEntity* action = data->GetItemById(data->CurrentUseActionId);
        if (action && playerAttackAnimator) playerAttackAnimator->SetTrigger(action->itemModel);
    }
    playCheerSound();
    SetShown(dust, false);
    SetShown(turbo_forever, false);
    z_speed = hspeed = 0.0f;
    // A long lifetime keeps the trail drawn behind the rider after the finish.
    if (trail) trail->SetTime(99.0f);
    if (blur) blur->SetEnabled(false);
    if (UserGuideNew* overlay = UserGuideNew::instance.get().get()) overlay->gameObject()->SetActive(false);
    HideOilFX();
}

}  // namespace zandrove
