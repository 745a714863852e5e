/*
 * Moves the wall by the pointer's change since the last event and turns the drag's direction into
 * an album flip on release.
 */
#include "game/rewards/UIDragPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/rewards/CaptureAlbum.h"

namespace zandrove {

void UIDragPanel::OnBeginDrag(engine::PointerEventData& eventData) {
    posx = eventData.position.x;
    startx = eventData.position.x;
}

void UIDragPanel::OnDrag(engine::PointerEventData& eventData) {
    engine::Transform* wall = target.get();
    if (!wall) return;
    const engine::Vector3 p = wall->localPosition();
    // With the wall at 370, a move of 20 gives 390, clamped to 375. Pushing further changes
    // nothing and startx follows the pointer, so releasing there flips nothing.
    const float x = std::clamp(p.x + eventData.position.x - posx, -defaultPositionX, defaultPositionX);
    posx = eventData.position.x;
    // Held at a bound: the drag counts from here.
    if (x == p.x) startx = eventData.position.x;
    wall->SetLocalPosition(engine::Vector3(x, p.y, p.z));
}

void UIDragPanel::OnEndDrag(engine::PointerEventData& eventData) {
    CaptureAlbum* album = GetComponentInParent<CaptureAlbum>();
    if (!album) return;
    if (startx > eventData.position.x)
        album->OnRight();
    else if (startx < eventData.position.x)
        album->OnLeft();
}

}  // namespace zandrove
