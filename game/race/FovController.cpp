#include "game/race/FovController.h"

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/race/GameManager.h"
#include "game/race/PlayerController.h"

namespace zandrove {

using engine::Mathf;

void FovController::Start() {
    camera_ = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
    if (camera_) Old_Camera_FieldOfView = camera_->fieldOfView();
    baseCameraFieldOfView = Old_Camera_FieldOfView;
}

bool FovController::SpeedRule(float& fov) {
    PlayerController* pc = PlayerController::instance.get().get();
    if (!pc) return false;
    Fov_MinSpeed = pc->baseSpeed;
    Fov_MaxSpeed = 1.7f * pc->baseSpeed;
    // A base speed of 0 leaves no range to spread the view over: keep the view as it is.
    // (On the menu, before a rider is set up, that is every frame.)
    if (Fov_MaxSpeed == Fov_MinSpeed) return false;
    fov = Old_Camera_FieldOfView +
          (pc->motor_speed - Fov_MinSpeed) / (Fov_MaxSpeed - Fov_MinSpeed) * (Fov_MaxParam - Fov_MinParam);
    return true;
}

void FovController::Update() {
    if (!camera_) return;
    GameManager* manager = GameManager::instance.get().get();
    if (manager && manager->isInUseToolsStraight) {
        lerpRate = 0.0f;
        return;
    }
    bool items = manager && manager->isInUseTools;
    if (items) lerpRate = Mathf::Clamp01(lerpRate + engine::Time::deltaTime());
    float f = 0.0f;
    if (!SpeedRule(f)) return;
    float wanted = Mathf::Clamp(f, Fov_MinParam, Fov_MaxParam);
    if (!items) {
        camera_->SetFieldOfView(wanted);
        return;
    }
    float b = camera_->fieldOfView();
    camera_->SetFieldOfView(b + lerpRate * (wanted - b));
}

}  // namespace zandrove
