#pragma once
// A box: `size` in the object's local space around `center`. It turns and scales with its
// object, so a ramp tilted by its transform is a sloped box.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& s) {
        size_ = s;
        ShapeChanged();
    }
    WorldShape ComputeShape() const override;

  private:
    Vector3 size_ = Vector3::one();
};

}  // namespace engine
