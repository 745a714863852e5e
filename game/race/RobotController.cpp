#include "game/race/RobotController.h"

#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "game/core/GameConfig.h"
#include "game/race/PlayerController.h"

namespace zandrove {

void RobotController::Attack() {
    fallen = true;
    if (auto* body = GetComponent<engine::Rigidbody>())
        body->SetConstraints(body->constraints() & ~engine::RigidbodyConstraints::FreezeRotation);
    const PlayerController* player = PlayerController::instance.get().get();
    const float x = transform()->position().x;
    if (player && player->transform()->position().x > x) {
        moveToX = std::max(x - kThrow, -kRoadHalfWidth);
        if (ani) ani->Play("Flop_left_001");
    } else {
        moveToX = std::min(x + kThrow, kRoadHalfWidth);
        if (ani) ani->Play("Flop_right_001");
    }
    hSpeed = Conf().AISpeedMoveHorizon;
    StartCoroutine(AIDead());
}

engine::Routine RobotController::AIDead() {
    const float fallDownTime = Conf().AIFallDownTime;
    for (float t = 0.0f; t < fallDownTime; t += kFallStep) co_await engine::WaitForSeconds(kFallStep);
    hSpeed = 0.0f;
    Death();
}

}  // namespace zandrove
