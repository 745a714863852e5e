/*
 * Holds an effect at a fixed offset from the player, with x adjusted by type.
 */
#include "game/race/addSpeed_Follow.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace zandrove {

void addSpeed_Follow::Awake() {
    if (player) offset = transform()->position() - player->position();
    gameObject()->SetActive(false);
}

void addSpeed_Follow::Update() {
    if (!player) return;
    engine::Vector3 p = player->position() + offset;
    // An x of 6 becomes 5.2 for "addSpeed" and 4.8 for "wind"; another type keeps 6.
    if (type == "addSpeed")
        p.x = engine::Mathf::Clamp(p.x, -1.8f, 5.2f);
    else if (type == "wind")
        p.x *= 0.8f;
    transform()->SetPosition(p);
}

}  // namespace zandrove
