/*
 * Copies the player's rotation angle onto the ring and its icon at each Refresh, and picks the
 * icon's sprite from the kind of rotation; without a player both keep their last look.
 */
#include "game/race/UIFlipRingController.h"

#include "engine/math/Vector3.h"
#include "game/race/HudLook.h"
#include "game/race/PlayerController.h"

namespace zandrove {

void UIFlipRingController::Refresh() {
    PlayerController* player = PlayerController::instance.get().get();
    if (!player) return;
    const float angle = player->GetRotAngel();
    if (rotationTF) HudLook::SetLocalZ(rotationTF.get(), angle);
    if (!rotationIconTF) return;
    HudLook::SetLocalZ(rotationIconTF->transform(), angle);
    const engine::SpritePtr& wanted = player->IsHorzRot() ? leftRightIcon : forwardBackIcon;
    // Compared first, so the sprite is set only on a change.
    if (rotationIconTF->sprite() != wanted) rotationIconTF->SetSprite(wanted);
}

}  // namespace zandrove
