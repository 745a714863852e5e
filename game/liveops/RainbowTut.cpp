/*
 * Shows a one-time hint in a race when the grounded player crosses rainbow_z. Update compares this
 * frame's position and press with the last frame's; the crossing makes ShowHint pause forward
 * movement and fade in the mask. The next new press marks the hint as seen, lets the player move
 * again and destroys the object.
 */
#include "game/liveops/RainbowTut.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameData.h"
#include "game/race/PlayerController.h"
#include "game/screens/hub/PageBuilder.h"

namespace zandrove {

engine::Template RainbowTut::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        PageBuilder::Stretch(root, "");
        auto* hint = root->AddComponent<RainbowTut>();
        engine::Image* mask = PageBuilder::Blocker(root, "mask", engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
        mask->SetRaycastTarget(false);
        mask->gameObject()->SetActive(false);
        hint->mask = mask;
    });
}

void RainbowTut::Update() {
    const bool pressed = engine::Input::GetMouseButton(0);
    PlayerController* player = PlayerController::instance.get().get();
    // Without a player the old position is kept, so no false crossing is seen.
    const float z = player ? player->transform()->position().z : prev_z;
    if (showmask && pressed && !prev_pressed) {
        if (GameData* data = GameData::Instance()) data->hasRainbowTut = 1;
        if (player) player->PauseFoward = false;
        world().Destroy(gameObject());
    } else if (!showmask && player && player->IsOnGround() && prev_z <= rainbow_z && z > rainbow_z) {
        ShowHint();
    }
    // Stored after the tests, which need the previous frame's values.
    prev_pressed = pressed;
    prev_z = z;
}

void RainbowTut::ShowHint() {
    showmask = true;
    // The race reads the hold as released until the new press.
    if (PlayerController* player = PlayerController::instance.get().get()) player->PauseFoward = true;
    if (!mask) return;
    mask->gameObject()->SetActive(true);
    engine::Tweens::Fade(mask.get(), 1.0f, 0.5f);
}

}  // namespace zandrove
