/*
 * Builds the world-space sphere from the object's transform.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

WorldShape SphereCollider::ComputeShape() const {
    const Transform* t = transform();
    Vector3 s = t->lossyScale();
    // Signs are dropped for mirrored objects: scale (-3, 1, 2) turns radius 0.5 into 1.5.
    float scale = std::fmax(std::fabs(s.x), std::fmax(std::fabs(s.y), std::fabs(s.z)));
    return WorldShape::Sphere(t->TransformPoint(center()), radius_ * scale);
}

}  // namespace engine
