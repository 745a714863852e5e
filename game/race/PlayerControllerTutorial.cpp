// The first race's guided frames. Both teach the same three things in stages: ride up to the ramp
// (1), hold to flip in the air (2), let go to land straight (3), then ride free to the finish (4).
// They give the player time by easing the engine's time scale towards `tscale`: released before
// the ramp the world stands still until a touch, released in the air it slows or stops. The new
// frame rewinds a failed flip: the rider flies back to before the ramp, spinning backwards, and the
// lesson starts again; the old frame only waits for the player.

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/math/Mathf.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"
#include "game/core/GameConfig.h"
#include "game/liveops/UserGuide.h"
#include "game/liveops/UserGuideNew.h"
#include "game/race/GameManager.h"
#include "game/race/PlayerController.h"
#include "game/race/RaceQueries.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"

namespace zandrove {

using namespace RaceQueries;

namespace {

// Rotation speeds of the lesson: a full flip, the rewind's backward spin, none.
constexpr float kFlipSpin = 8.0f, kRewindSpin = 4.0f;
// The rider is falling once it is this far below the top of its jump.
constexpr float kFallMargin = 5.0f;
constexpr float kTask1Half = 350.0f, kTask1Done = 700.0f, kFlipPassed = 970.0f, kOldFlipPassed = 1050.0f;
// A tutorial death this far along the guide track or less only takes the effects away.
constexpr float kQuietDeathZ = 223.0f;
constexpr int kLandingCount = 120, kFreeRideCount = 90;
constexpr float kOldSlowScale = 0.1f, kOldSlowGrowth = 1.12f;

void Show(engine::GameObject* overlay) {
    if (overlay) overlay->SetActive(true);
}

void PutInFront(engine::Behaviour* overlay) {
    if (overlay) overlay->transform()->SetAsLastSibling();
}

bool NewTutorial() {
    const GameConfig* config = GameConfig::instance.get().get();
    return !config || config->新手引导新旧开关 == 1;
}

}  // namespace

// ---------------------------------------------------------------- the new frame

void PlayerController::TutorialNew() {
    if (!isNoviceGuideFailed) CheckLayStand();
    tutNew = UserGuideNew::instance.get();
    UserGuideNew* overlay = tutNew.get();
    mousedown = MouseButton();
    const float y = transform()->position().y;
    float g = 0.0f;
    switch (tut_stage) {
        case 2: g = NewFlipStage(overlay, y); break;
        case 3: g = NewLandingStage(overlay); break;
        case 4: g = NewFreeStage(overlay); break;
        default: g = tut_stage > 4 ? 0.0f : NewRampStage(overlay, y); break;
    }
    EaseTimeScale(false);
    float targetX = tg_x;
    const bool hold = TutorialSteer(targetX);
    if (mousedown) {
        // The rewind spins the bike back without charging fuel.
        if (!isNoviceGuideFailed) BikerRotSpeed(true);
        AirRotate(g);
    }
    TutorialMove(targetX, hold);
}

float PlayerController::NewRampStage(UserGuideNew* overlay, float y) {
    if (overlay) {
        SetShown(overlay->task, true);
        PutInFront(overlay);
    }
    if (mousedown) {
        tscale = 1.0f;
        if (overlay) {
            Show(overlay->gameObject());
            SetShown(overlay->guide1, false);
        }
    } else {
        // Nothing moves until the player touches.
        tscale = 0.0f;
        if (overlay) {
            Show(overlay->gameObject());
            SetShown(overlay->guide1, true);
            SetShown(overlay->guide2, false);
            SetShown(overlay->guide3, false);
            SetShown(overlay->guide4, false);
        }
    }
    float g = 0.0f;
    if (isNoviceGuideFailed) {
        stunt_type = kBackwardFlip;
        tscale = 2.0f;
        g = kRewindSpin;
    }
    if (noviceGuideBackState == 0 && y <= 0.0f) {
        // The rewound rider has landed before the ramp: the lesson starts again.
        stunt_rot_acc = 0.0f;
        spins_old = 0;
        jump_frames = 0;
        playerY = 0.0f;
        y_speed = 0.0f;
        isNoviceGuideFailed = false;
        noviceGuideBackState = 1;
        tscale = 1.0f;
        if (UIManager* hub = Hub()) hub->SetNOSValue(0.0f);
        DeathType = EnumDeathType::none;
        g = kFlipSpin;
    }
    return g;
}

float PlayerController::NewFlipStage(UserGuideNew* overlay, float y) {
    tscale = isNoviceGuideFailed ? 2.0f : 1.0f;
    LessonGravity(mousedown && !isNoviceGuideFailed);
    float g = 0.0f;
    if (mousedown) {
        if (overlay) SetShown(overlay->guide2, false);
        g = kFlipSpin;
    } else if (overlay) {
        Show(overlay->gameObject());
        SetShown(overlay->guide1, false);
        SetShown(overlay->guide2, true);
        if (overlay->hand2) overlay->hand2->Play("Press");
        SetShown(overlay->guide3, false);
        SetShown(overlay->guide4, false);
    }
    if (overlay) {
        if (stunt_rot_acc > kTask1Done) {
            overlay->SetTask1(1);
            SetShown(overlay->guide2, false);
        } else if (stunt_rot_acc > kTask1Half) {
            overlay->SetTask1(0);
        }
    }
    const bool falling = y < playerY - kFallMargin;
    if (falling && stunt_rot_acc > kFlipPassed) {
        tut_stage = 3;
        LessonGravity(false);
        SendGuideStep("3", "1");
    }
    PutInFront(overlay);
    // Between the two bounds the rider lands and the landing is judged as any other.
    if (falling && stunt_rot_acc < kTask1Done)
        FailFlip(overlay);
    else if (y > playerY)
        playerY = y;
    return g;
}

void PlayerController::FailFlip(UserGuideNew* overlay) {
    tut_stage = 1;
    LessonGravity(false);
    if (rot_obj) rot_obj->transform()->SetLocalRotation(engine::Quaternion::identity());
    hspeed = buff_fuel = dash_fuel = stunt_rot_acc = y_speed = 0.0f;
    if (DeathType == EnumDeathType::jump) {
        // Back from a tutorial death: the rider hops up and flies back; the death sent its events.
        Jump();
    } else {
        SendReset(1);
        SendGuideStep("3", "0");
    }
    isNoviceGuideFailed = true;
    noviceGuideBackState = 0;
    tscale = 2.0f;
    if (overlay) overlay->SetTask1(-1);
    // The flip coins of the failed attempt are taken back.
    if (UIManager* hub = Hub()) hub->ClearTurnCoins();
}

float PlayerController::NewLandingStage(UserGuideNew* overlay) {
    tscale = 1.0f;
    const float a = std::fmod(stunt_rot_acc, 360.0f);
    if (Fold(a) < Conf().普通落地角度) {
        // Upright enough to land: slowed, with the hand that says let go.
        if (overlay) {
            Show(overlay->gameObject());
            SetShown(overlay->guide1, false);
            SetShown(overlay->guide2, false);
            SetShown(overlay->guide3, true);
            if (overlay->hand3) overlay->hand3->Play("Up");
            SetShown(overlay->guide4, false);
        }
        tscale = 0.5f;
        SetMusicPitch(0.9f);
    } else {
        if (overlay) SetShown(overlay->guide3, false);
        SetMusicPitch(1.0f);
    }
    noviceGuideBackState = -1;
    return kFlipSpin;
}

float PlayerController::NewFreeStage(UserGuideNew* overlay) {
    tscale = 1.0f;
    SetMusicPitch(1.0f);
    const int before = stg3_cnt;
    stg3_cnt -= 1;
    if (overlay) {
        SetShown(overlay->guide1, !mousedown);
        if (before < 0) SetShown(overlay->guide4, false);
        overlay->SetTask2();
    }
    return kFlipSpin;
}

// ---------------------------------------------------------------- the old frame

void PlayerController::Tutorial() {
    CheckLayStand();
    tut = UserGuide::instance.get();
    UserGuide* overlay = tut.get();
    mousedown = MouseButton();
    const float g = OldStage(overlay);
    EaseTimeScale(true);
    float targetX = tg_x;
    const bool hold = TutorialSteer(targetX);
    AirRotate(g);
    TutorialMove(targetX, hold);
    checkGuide02();
}

// A hint stops the world and shows the overlay with the chosen groups.
void PlayerController::ShowOldHint(UserGuide* overlay, bool first, bool second, bool third) {
    tscale = 0.0f;
    if (!overlay) return;
    Show(overlay->gameObject());
    SetShown(overlay->guide1, first);
    SetShown(overlay->guide2, second);
    SetShown(overlay->guide3, third);
}

float PlayerController::OldStage(UserGuide* overlay) {
    auto hideOverlay = [overlay] {
        if (overlay) overlay->gameObject()->SetActive(false);
    };
    auto hideFourth = [overlay] {
        if (overlay) SetShown(overlay->guide4, false);
    };
    // Held the world runs without the overlay; let go it waits on the hint.
    auto holdOrHint = [&](bool first, bool second) {
        if (mousedown) {
            tscale = 1.0f;
            hideOverlay();
        } else {
            ShowOldHint(overlay, first, second, false);
            hideFourth();
        }
    };
    switch (tut_stage) {
        case 2:
            LessonGravity(mousedown);
            holdOrHint(false, true);
            if (stunt_rot_acc > kOldFlipPassed) {
                tut_stage = 3;
                LessonGravity(false);
            }
            if (!is_onground && jump_frames > 10) dash_fuel += engine::Time::timeScale() * 2.2f;
            PutInFront(overlay);
            return kFlipSpin;
        case 3: {
            // The landing is always perfect: the rotation is cleared every frame.
            stunt_rot_acc = 0.0f;
            const int before = stg3_cnt;
            stg3_cnt -= 1;
            if (before > 0 || mousedown) {
                ShowOldHint(overlay, false, false, true);
                hideFourth();
                if (overlay && overlay->progress) {
                    engine::Vector3 scale = overlay->progress->localScale();
                    scale.x = engine::Mathf::Clamp01(static_cast<float>(stg3_cnt) / kLandingCount);
                    overlay->progress->SetLocalScale(scale);
                }
            } else {
                tscale = kOldSlowScale;
                hideOverlay();
                if (overlay) SetShown(overlay->bar, false);
            }
            return 0.0f;
        }
        case 4: {
            checkGuide02();
            const int before = stg3_cnt;
            stg3_cnt -= 1;
            if (before < 0) hideOverlay();
            return 0.0f;
        }
        default:
            if (tut_stage > 4) return 0.0f;
            PutInFront(overlay);
            holdOrHint(true, false);
            return 0.0f;
    }
}

// ---------------------------------------------------------------- shared steps

// The time scale only approaches the wanted one; the physics step follows it (the engine keeps a
// floor under a zero step). The old tutorial's slow landing then speeds itself up.
void PlayerController::EaseTimeScale(bool growFromSlow) {
    float ts = engine::Time::timeScale();
    ts += (tscale - ts) * 0.1f;
    if (growFromSlow && tscale == kOldSlowScale) ts *= kOldSlowGrowth;
    engine::Time::setTimeScale(ts);
    engine::Time::setFixedDeltaTime(ts * 0.02f);
}

bool PlayerController::TutorialSteer(float& targetX) {
    if (mousedown) {
        targetX = BikerTargetXPos();
        return true;
    }
    targetX = tg_x;
    return dash_type != DashType::NO_DASH;
}

void PlayerController::TutorialMove(float targetX, bool hold) {
    const float targetSpeed = BikerSpeed(hold) * SuitFactor(SuitAddType::normalSpeed);
    BikerMovement(targetX, targetSpeed, trail.get(), trailParticle.get());
    if (UIManager* hub = Hub()) hub->SetNOSValue(dash_fuel);
    mousedown_prev = mousedown;
    CollectCoin();
}

void PlayerController::SetMusicPitch(float pitch) {
    if (bgm) bgm->SetPitch(pitch);
}

void PlayerController::SendGuideStep(const char* step, const char* result) {
    // The replay sends no tutorial steps: the SDK drops them itself.
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get()) sdk->initDcData("user_guid", step, result);
}

void PlayerController::SendReset(int type) {
    const GameManager* session = Session();
    if (session && session->isReapeatTutorial) return;
    FEventSDK::LogEvent("reset", "resetType", type);
}

// The lesson asks for close to three turns on one take-off (970°, the old one 1050°), at most 8°
// a frame. The take-off's 0.7 under the rider's own gravity falls back after some 50 frames, a
// turn at best, so no player could ever pass and the first race would never end. While the player
// holds the flip, gravity is light enough for the 0.7 to climb for kLessonClimbFrames; let go, and
// for the landing, the rider falls under its own gravity again, so an early let-go fails close to
// the ramp.
void PlayerController::LessonGravity(bool on) {
    if (on)
        gravity = 0.7f / kLessonClimbFrames;
    else
        ResetGravity();
}

// ---------------------------------------------------------------- landing and death

void PlayerController::onGround() {
    if (tut_stage == 3 && DeathType != EnumDeathType::jump) delayRun();
}

void PlayerController::delayRun() {
    tut_stage = 4;
    tscale = 1.0f;
    auto freeRide = [](engine::Behaviour* overlay, const engine::Ref<engine::GameObject>& guide2,
                       const engine::Ref<engine::GameObject>& guide3, const engine::Ref<engine::GameObject>& guide4,
                       const engine::Ref<engine::GameObject>& bg) {
        if (!overlay) return;
        Show(overlay->gameObject());
        SetShown(guide4, true);
        SetShown(guide3, false);
        SetShown(guide2, false);
        SetShown(bg, false);
    };
    if (NewTutorial()) {
        if (UserGuideNew* overlay = tutNew.get())
            freeRide(overlay, overlay->guide2, overlay->guide3, overlay->guide4, overlay->bg);
        SendGuideStep("4", "1");
    } else if (UserGuide* overlay = tut.get()) {
        freeRide(overlay, overlay->guide2, overlay->guide3, overlay->guide4, overlay->bg);
    }
    stg3_cnt = kFreeRideCount;
}

engine::Routine PlayerController::GuideDeath() {
    if (blur) blur->SetEnabled(false);
    if (FallDown_FX) FallDown_FX->Stop();
    for (auto* fx : {&dash_FX, &buff_FX, &blue_burner, &red_burner, &turbo_forever}) SetShown(*fx, false);
    if (trailParticle && trailParticle->isPlaying()) trailParticle->Stop();
    if (DashMask) DashMask->gameObject()->SetActive(false);
    if (transform()->position().z <= kQuietDeathZ) co_return;

    HideMotorBike();
    ShowDeathMotor();
    if (death)
        if (auto* particles = death->GetComponent<engine::ParticleSystem>()) particles->Play();
    playExplodeSound();
    if (GameManager* session = Session()) session->gameState = GameState::pause;
    co_await engine::WaitForSeconds(0.5f);

    ShowMotorBike();
    HideDeathMotor();
    if (ani) ani->Play("motor_alive");
    if (motorAnimator) motorAnimator->Play("MotorBack");
    if (playerAttackAnimator) {
        playerAttackAnimator->SetBool("is_stand", false);
        playerAttackAnimator->Play("LayStand_ani");
    }
    isNoviceGuideFailed = true;
    LessonGravity(false);
    tscale = 2.0f;
    SendReset(0);
    SendGuideStep("4", "0");
    co_await engine::WaitForSeconds(0.1f);

    if (GameManager* session = Session()) session->gameState = GameState::playing;
    hspeed = buff_fuel = z_speed = motor_speed = dash_fuel = stunt_rot_acc = 0.0f;
    // Far above the rider: the next flip frame finds it falling with no rotation and rewinds.
    tut_stage = 2;
    playerY = 100.0f;
}

engine::Routine PlayerController::delay() { co_await engine::WaitForSeconds(0.2f); }

}  // namespace zandrove
