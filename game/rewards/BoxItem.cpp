/*
 * Notes the box's z on enabling and checks it against the player's each frame.
 */
#include "game/rewards/BoxItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/race/PlayerController.h"

namespace zandrove {

void BoxItem::OnEnable() {
    z = transform()->position().z;
    isEnable = true;
}

void BoxItem::Update() {
    if (!isEnable) return;
    const PlayerController* player = PlayerController::instance.get().get();
    // A box at z 100 stays until the player's z exceeds 115; without a player it waits.
    if (!player || z >= player->transform()->position().z - kBehind) return;
    isEnable = false;
    gameObject()->SetActive(false);
}

}  // namespace zandrove
