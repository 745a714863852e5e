/*
 * Each update switches the shadow's renderer by the rider's height, then rewrites the shadow's
 * pose from the height saved in Awake.
 */
#include "game/race/FollowShadow.h"

#include "engine/render/MeshRenderer.h"
#include "game/race/PlayerController.h"

namespace zandrove {

void FollowShadow::Awake() { StartPosY = transform()->localPosition().y; }

bool FollowShadow::CastsShadow(float y, float rainbowHeight) {
    // With the road at 10, a rider at 0.05 or 9.95 casts a shadow; one at 5 or 10.2 does not.
    const bool inTheAir = (y >= 0.1f && y <= rainbowHeight - 0.1f) || y > rainbowHeight + 0.1f;
    return !inTheAir;
}

void FollowShadow::Update() {
    if (Player) {
        const PlayerController* player = PlayerController::instance.get().get();
        const float height = player ? player->RainbowHeight : PlayerController::kRainbowHeight;
        if (auto* renderer = GetComponent<engine::MeshRenderer>())
            renderer->SetEnabled(CastsShadow(Player->transform()->position().y, height));
    }
    transform()->SetLocalPosition(engine::Vector3(0.0f, StartPosY, 0.0f));
    // World angles, so a leaning parent does not tilt the shadow.
    transform()->SetEulerAngles(engine::Vector3(-90.0f, 0.0f, 180.0f));
}

}  // namespace zandrove
