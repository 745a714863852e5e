/*
 * Drives the player's rider from scene set-up through the frames of a race. Awake and Start gather
 * references, EnterGame resets the per-race state, and Update then takes one path per frame: idle,
 * frozen, tutorial or ride. The ride path turns the touch into a lateral target and a hold flag in
 * Steer, and the rider model's speed and movement steps consume them. The shield, magnet and
 * pickup counters fall once per ride frame, not by seconds, so a freeze or a cover drop holds them
 * still. ResetAvatar and BindGas look up the crown and the smoke point again on the model
 * currently worn.
 */
#include "game/race/PlayerController.h"

#include <cmath>

#include "engine/assets/MissingAssets.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/Utility.h"
#include "game/race/GameManager.h"
#include "game/race/LevelManager.h"
#include "game/race/RaceQueries.h"
#include "game/race/RaceUpgrades.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/FSystemSetting.h"
#include "game/services/MorvaneSDK.h"

namespace zandrove {

namespace {

using engine::Mathf;
using engine::Vector3;

using namespace RaceQueries;


}  // namespace

// ---------------------------------------------------------------- creation and first frame

void PlayerController::Awake() {
    engine::TakeNewestInstance(instance, this);
    if (dash_FX) dash_FX->SetActive(false);
    if (FallDown_FX) FallDown_FX->Stop();
    std::vector<engine::AudioSource*> sources = gameObject()->GetComponents<engine::AudioSource>();
    if (!sources.empty()) engineSound = sources[0];
    if (sources.size() > 1) dashSound = sources[1];
    PSMNormal = engine::Color(1.0f, 0.53333336f, 0.0f, 0.3019608f);
    PSMRevive = engine::Color(0.0f, 0.14901961f, 1.0f, 0.3019608f);
    isHasWeapon = false;
}

void PlayerController::Start() {
    LaunchingDistance = kLaunchingDistance;
    RainbowHeight = kRainbowHeight;
    if (engineSound) engineSound->SetPitch(sndPitch);
    if (GameManager* session = Session()) conf = session->GetComponent<GameConfig>();
    ResetGravity();
    ResetFallLimit();
    ox = transform()->position().x;
    AirDrag = Conf().空中减速率;
    if (ani) ListenToDropRelay(ani->GetComponent<UIPlayerAnimationEvent>());

    // These lookups go by hierarchy path, so renaming a node in the scene leaves the field as it
    // was; later uses in this code test for null first.
    engine::Transform* self = transform();
    if (engine::Transform* t = engine::FindChild(self, "CharacterCollider/player_motorbike 1/FXs/TailGas/motorbike_dust"))
        dust = t->gameObject();
    if (engine::Transform* t = engine::FindChild(self, "CharacterCollider")) rot_obj = t->gameObject();
    if (engine::Transform* t = engine::FindChild(self, "CharacterCollider/player_motorbike 1")) lean_obj = t->gameObject();
    if (UIManager* hub = Hub()) {
        if (engine::Transform* cover = engine::FindChild(hub->transform(), "BlackCover"))
            DashMask = cover->GetComponent<engine::Animator>();
    }
    if (MainCamera) blur = MainCamera->GetComponent<engine::MotionBlur>();
    if (dust) dust->SetActive(false);
    stg3_cnt = 120;
    if (const LevelUpEntity* speed = RaceUpgrades::Speed()) baseSpeed = speed->speedEffect;
    // Replaces the default distance set above. It has to follow the baseSpeed assignment, because
    // the run's distance is computed from that speed.
    if (!InTutorial() && StartItemsRun()) LaunchingDistance = StartItemRunDistance();
}

bool PlayerController::StartItemsRun() const {
    const UIManager* hub = Hub();
    return hub && hub->IsNeedToShowUseItemUI() && hub->IsUseItemUIUseRun();
}

// Distance is speed per frame times the number of frames: the boosted base speed, times the
// seconds, times the frames per second. With every factor at 1, a baseSpeed of 0.6, 5 seconds and
// 60 frames per second it gives 180.
float PlayerController::StartItemRunDistance() const {
    const GameManager* session = Session();
    const float seconds = session ? static_cast<float>(session->preStartToUseToolsTimes) : 5.0f;
    return baseSpeed * SuitFactor(SuitAddType::normalSpeed) * Conf().完美冲刺速度百分比 * SuitFactor(SuitAddType::N2OSpeed) *
           seconds * static_cast<float>(Conf().FramePerSecondsLow);
}

void PlayerController::ResetGravity() { gravity = Conf().重力加速度 * baseSpeed / 0.6f; }
void PlayerController::ResetFallLimit() { FallLimit = Conf().下落限速 * baseSpeed / 0.6f; }

void PlayerController::EnterGame() {
    userGuide02Count = 0.0f;
    luckyBox = false;
    isHighEnd = FSystemSetting::GetGraphicLevel() == EGraphicLevel::HIGH;
    RainbowMode = RainbowFall = false;
    if (const LevelUpEntity* speed = RaceUpgrades::Speed()) {
        baseSpeed = speed->speedEffect;
        // The config gets the same speed, so code reading it from there agrees with the rider's
        // own baseSpeed.
        Conf().触屏车速 = baseSpeed;
    }
    if (InTutorial()) {
        tut_stage = 1;
        if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get()) sdk->initDcData("user_guid", "2", "1");
        FEventSDK::LogEvent("trainingStart", "Type", 0);
    } else {
        tut_stage = 0;
    }
    if (GameData* data = Data()) data->playerSingleGameMaxSpeed = 0.0f;
}

// ---------------------------------------------------------------- the frame

void PlayerController::Update() {
    GameManager* session = Session();
    // Outside play only the idle pose and the crown are kept up to date; no touch is read and no
    // clock runs.
    if (!session || session->gameState != GameState::playing) {
        CheckLayStand();
        UpdateRankDisplay();
        return;
    }
    if (frozenTime > 0.0f) {
        frozenTime = std::fmax(frozenTime - engine::Time::deltaTime(), 0.0f);
        // Comparing with exactly 0 works because fmax clamps the timer there. The outer test then
        // fails from the next frame on, so the ice is hidden once. The frame that ends the freeze
        // still returns without riding.
        if (frozenTime == 0.0f && frozenGO) frozenGO->SetActive(false);
        return;
    }
    PlayEngineSound();
    if (InTutorial()) {
        if (Conf().新手引导新旧开关 == 1)
            TutorialNew();
        else
            Tutorial();
        return;
    }
    UpdateRankDisplay();
    CheckLayStand();
    checkGuide02();
    if (isInCoverDrop) return;
    RideFrame();
}

void PlayerController::RideFrame() {
    float targetX = tg_x;
    bool hold = false;
    // Steer comes first because it sets mousedown and may start a dash, and the speed and rotation
    // steps below depend on both.
    Steer(targetX, hold);
    const float targetSpeed = BikerSpeed(hold) * SuitFactor(SuitAddType::normalSpeed);
    const float y = transform()->position().y;
    const float low = baseSpeed > 0.9f ? 24.0f : 50.0f;
    // On the fall from the sky road the rider gets a 200-frame shield below the height limit. The
    // limit is 50 for slower bikes and 24 above a baseSpeed of 0.9. The isPlaying test keeps the
    // shield from being renewed every frame while its effect runs.
    if (RainbowFall && y < low && BarrierFx && !BarrierFx->isPlaying()) SetShield(200, false);
    AirRotate(TargetRotationSpeed());
    BikerMovement(targetX, targetSpeed, trail.get(), trailParticle.get());
    if (UIManager* hub = Hub()) hub->SetNOSValue(dash_fuel);
    // Latched only after steering and movement, so a new press still reads as new throughout those
    // steps. Moving it earlier would hide the press from BikerTargetXPos, and the steering anchor
    // would not be reset.
    mousedown_prev = mousedown;
    CollectCoin();
    CollectDiamond();
    updateLevelRes();
    CountDownClocks();
    GameManager* session = Session();
    // The state is read again because the steps above may have taken the race out of play; the
    // finish must not follow then.
    if (session && session->gameState == GameState::playing &&
        transform()->position().z > static_cast<float>(LevelManager::getStageTotalLength()))
        session->ArrivalsEnd();
}

void PlayerController::Steer(float& targetX, bool& hold) {
    mousedown = MouseButton();
    if (!mousedown) {
        targetX = tg_x;
        // Without a touch the bike counts as held for as long as a dash lasts, so a dash carries
        // on after the finger lifts.
        hold = dash_type != DashType::NO_DASH;
        return;
    }
    // The first touch after a revive uses up the reward: the flag is cleared here, so the perfect
    // dash starts once.
    if (isRevivedReward) {
        isBurning = true;
        if (!RewardLevel() && DashMask) DashMask->gameObject()->SetActive(true);
        dash_type = DashType::PERFECT_DASH;
        isRevivedReward = false;
        if (trailParticle) trailParticle->Play();
    }
    targetX = BikerTargetXPos();
    hold = true;
}

float PlayerController::TargetRotationSpeed() {
    const float y = transform()->position().y;
    const float low = baseSpeed > 0.9f ? 24.0f : 50.0f;
    // Near the top of the sky jump and low in the fall, the touch no longer controls the spin. The
    // bike eases to the next full turn, covering 12% of the remaining angle per frame: at 630
    // degrees, e is 270, 90 remain and the speed is 10.8. Within 0.01 of the full turn it stops.
    if ((y > RainbowHeight && y_speed <= 0.0f) || (RainbowFall && y < low)) {
        const float e = std::fmod(stunt_rot_acc, 360.0f);
        return 360.0f - e > 0.01f ? (360.0f - e) * 0.12f : 0.0f;
    }
    return BikerRotSpeed(mousedown);
}

void PlayerController::CountDownClocks() {
    // Comparing the values before and after the decrement makes each effect fire on the crossing
    // frame only. Going from 31 to 30 plays the closing animation, and going from 1 to 0 removes
    // the shield. The counters may run on below zero without firing again.
    const int shieldBefore = UndeadClock;
    UndeadClock -= 1;
    if (shieldBefore > 30 && UndeadClock <= 30 && BarrierAni) BarrierAni->Play("NearClose");
    if (shieldBefore > 0 && UndeadClock <= 0) ResetBarrier();
    const int magnetBefore = MagnetClock;
    MagnetClock -= 1;
    if (magnetBefore > 0 && MagnetClock <= 0) {
        if (GameManager* session = Session()) session->EnableMagnet(false);
    }
}

// ---------------------------------------------------------------- touch and steering

bool PlayerController::MouseButton() {
    if (isNoviceGuideFailed) return true;
    if (isCarportGameStart) {
        isCarportGameStart = false;
        return true;
    }
    const UIManager* hub = Hub();
    if (PauseFoward || (hub && hub->isShowSetting)) return false;
    return engine::Input::GetMouseButton(0);
}

float PlayerController::PoniterXPos() const {
    const float px = engine::Input::mousePosition().x;
    // Maps pixels to a range of -4.5 to 4.5 with 0 at the middle: 810 gives (0.75 - 0.5) * 9 =
    // 2.25. Pixels beyond 1080 stay at 4.5.
    return Mathf::Clamp(px / kReferenceWidth - 0.5f, -0.5f, 0.5f) * 9.0f;
}

float PlayerController::BikerTargetXPos() {
    const GameManager* session = Session();
    if (session && session->isInUseToolsStraight) return 0.0f;
    x_mouse = PoniterXPos();
    // On a new press the anchor moves to the finger and the target to the rider, so the first
    // difference is 0 and the bike does not jump towards the touch.
    if (mousedown && !mousedown_prev) {
        x_mouse_old = x_mouse;
        tg_x = transform()->position().x;
    }
    x_mouse_diff = x_mouse - x_mouse_old;
    tg_x = Mathf::Clamp(tg_x + x_mouse_diff * engine::Time::deltaTime() * Conf().左右移动速度, -kSteerLimit,
                        kSteerLimit);
    x_mouse_old = x_mouse;
    return tg_x;
}

float PlayerController::XMovement(bool is_mouse_down) {
    // Stored before the call because BikerTargetXPos compares it with mousedown_prev to detect a
    // new press. mousedown_prev is left for the caller to update.
    mousedown = is_mouse_down;
    return is_mouse_down ? BikerTargetXPos() : tg_x;
}

void PlayerController::ResetStartPosition() {
    tg_x = transform()->position().x;
    x_mouse_old = PoniterXPos();
}

float PlayerController::_AngleDiff() const { return Fold(std::fmod(stunt_rot_acc, 360.0f)); }
float PlayerController::AngleDiff() const { return 360.0f - std::fmod(stunt_rot_acc, 360.0f); }
float PlayerController::GetSpeed() const { return std::fabs(motor_speed); }

// ---------------------------------------------------------------- idle pose and hint

void PlayerController::CheckLayStand() {
    deltaTime += engine::Time::deltaTime();
    // The pose is checked about every 0.3 seconds rather than every frame.
    if (deltaTime < 0.3f) return;
    deltaTime = 0.0f;
    if (isLayStand && std::fabs(motor_speed) >= 0.05f) {
        isLayStand = false;
        if (playerAttackAnimator) playerAttackAnimator->SetBool("is_stand", false);
        if (motorAnimator) motorAnimator->Play("MotorBack");
        isUserGuideCount = false;
        if (UIManager* hub = Hub()) hub->hideUserGuide02();
    } else if (!isLayStand && motor_speed < 0.05f && !InTutorial()) {
        isLayStand = true;
        if (playerAttackAnimator) playerAttackAnimator->SetBool("is_stand", true);
        // The bike hidden after a death has no pose to change.
        if (motorAnimator && motorAnimator->gameObject()->activeInHierarchy() &&
            motorAnimator->GetCurrentAnimatorStateInfo(0).IsName("MotorBack"))
            motorAnimator->Play("MotorTilt");
        isUserGuideCount = true;
    }
}

void PlayerController::checkGuide02() {
    if (!isUserGuideCount) return;
    userGuide02Count += engine::Time::deltaTime();
    if (userGuide02Count < 3.0f) return;
    if (UIManager* hub = Hub()) hub->showUserGuide02();
    userGuide02Count = 0.0f;
    isUserGuideCount = false;
}

// ---------------------------------------------------------------- batches and the road

void PlayerController::CollectCoin() {
    // Sends the batch only on the call that finds exactly 0. The counter then drops to -1 and
    // below, which means idle, until it is set again. Set to 8, it sends on the ninth call.
    if (coin_cd == 0) {
        if (UIManager* hub = Hub()) hub->GetCoinUI(coin_collected, false, 0);
        if (GameManager* session = Session(); session && session->CompeRecord)
            session->CompeRecord->coinGold += coin_collected;
        coin_collected = 0;
    }
    coin_cd -= 1;
}

void PlayerController::CollectDiamond() {
    if (diamond_cd == 0) {
        if (UIManager* hub = Hub()) hub->GetDiamondUI(diamond_collected);
        diamond_collected = 0;
    }
    diamond_cd -= 1;
}

void PlayerController::updateLevelRes() {
    LevelManager* level = LevelManager::instance.get().get();
    if (!level) return;
    const float z = transform()->localPosition().z;
    // In the last 400 units of the track no piece is moved, as it would land beyond the end.
    if (z > LevelManager::totalLength.get() - 400.0f) return;
    // Pieces the guide track destroyed drop out of the list; an empty list recycles nothing.
    auto& pieces = level->roadResList;
    while (!pieces.empty() && !pieces.front()) pieces.erase(pieces.begin());
    if (pieces.empty()) return;
    engine::Transform* head = pieces.front()->transform();
    const float r = head->localPosition().z;
    // Moves the rearmost piece 400 ahead once the rider is more than 190 past it and at least 59
    // into the current hundred. With the piece at 0, z = 195 moves it to 400, while z = 220 waits
    // until 259.
    if (std::fmod(z, 100.0f) >= 59.0f && z > r + 190.0f) {
        Vector3 p = head->localPosition();
        p.z += 400.0f;
        head->SetLocalPosition(p);
        // Holds its own reference, since the erase below destroys the list's entry. Putting the
        // piece at the back keeps the list ordered from rear to front, which the head test relies
        // on.
        engine::Ref<engine::GameObject> moved = pieces.front();
        pieces.erase(pieces.begin());
        pieces.push_back(moved);
    }
}

void PlayerController::UpdateRankDisplay() {
    if (!CrownObject && MotorModel) CrownObject = Utility::FindHideChildGameObject(MotorModel.get(), "Crown_mesh_001");
    if (!CrownObject) return;
    const GameManager* session = Session();
    const bool reward = session && session->CompeRecord && session->CompeRecord->levelType == LevelType::reward;
    if (reward || InTutorial()) {
        CrownObject->SetActive(false);
        return;
    }
    CrownObject->SetActive(session && session->PlayerRank == 1);
}

// ---------------------------------------------------------------- the avatar

void PlayerController::ResetAvatar() {
    if (MotorModel) CrownObject = Utility::FindHideChildGameObject(MotorModel.get(), "Crown_mesh_001");
    // Marks the pose as already standing, so CheckLayStand next acts when the rider moves off.
    isLayStand = true;
    if (playerAttackAnimator) playerAttackAnimator->SetBool("is_stand", true);
}

engine::Vector3 PlayerController::BindGas() {
    // The old smoke goes before the new one is made. If the bike or its smoke asset is not found,
    // StuntGas stays null.
    if (StuntGas) world().DestroyImmediate(StuntGas.get());
    StuntGas = nullptr;
    GameData* data = Data();
    const ItemEntity* bike = data ? data->GetItemById(data->CurrentUseBikeId) : nullptr;
    engine::GameObject* gas = nullptr;
    if (bike) {
        if (engine::TemplatePtr smoke =
                engine::Resources::Load<engine::Template>("PlayerChoose/GasSmokes/" + bike->itemFX))
            gas = engine::Instantiate(smoke);
    }
    if (gas) {
        gas->SetActive(false);
        StuntGas = gas;
    }
    StuntGasPoint = nullptr;
    if (MotorModel && MotorModel->transform()->childCount() > 0)
        StuntGasPoint = MotorModel->transform()->GetChild(0)->Find("RoundGas");
    // Without a smoke point the rider's own position is returned, and any new smoke stays inactive
    // and unparented.
    if (!StuntGasPoint) return transform()->position();
    if (gas) gas->transform()->SetParent(StuntGasPoint.get(), false);
    return StuntGasPoint->position();
}

}  // namespace zandrove
