#pragma once
// A ball of `radius` around `center`; the radius grows with the largest scale of its object.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void SetRadius(float r) {
        radius_ = r;
        ShapeChanged();
    }
    WorldShape ComputeShape() const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
