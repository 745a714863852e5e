/*
 * Moves an object between its resting height and one `Distance` above in an endless sequence. The
 * resting height is read in Start, so Start has to run before the other two methods.
 */
#include "game/race/SuspensionEffect.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace zandrove {

void SuspensionEffect::Start() { originalY = transform()->localPosition().y; }

void SuspensionEffect::SetSuspensionEffect() {
    if (holdsSequence_) return;
    holdsSequence_ = true;
    sequence = engine::Tweens::Sequence(this);
    sequence.Append(engine::Tweens::LocalMoveY(transform(), originalY + Distance, Time))
        .Append(engine::Tweens::LocalMoveY(transform(), originalY, Time));
    sequence.SetLoops(-1);
}

void SuspensionEffect::SuspensionPause() {
    if (!holdsSequence_) return;
    sequence.Kill();
    // The kill can leave the object in mid-move, so y goes back to rest.
    engine::Vector3 p = transform()->localPosition();
    p.y = originalY;
    transform()->SetLocalPosition(p);
}

}  // namespace zandrove
