/*
 * Builds the box's world shape afresh from its transform on each call, keeping no cached copy
 * here.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

WorldShape BoxCollider::ComputeShape() const {
    const Transform* t = transform();
    Quaternion rot = t->rotation();
    Vector3 scale = t->lossyScale();
    Vector3 axes[3] = {rot * Vector3::right(), rot * Vector3::up(), rot * Vector3::forward()};
    // Size 2 at scale 3 gives a half extent of 3.
    Vector3 half = Vector3::Scale(size_, scale) * 0.5f;
    return WorldShape::Box(t->TransformPoint(center()), axes, half);
}

}  // namespace engine
