#pragma once
// The input lock: a full-screen image on top of the hub's children that catches every touch while
// at least one lock request is open. `UIAccessInput(false)` asks for a lock, `(true)` releases one;
// a release with nothing locked is an error line and leaves the count at 0. The count is static:
// it outlives the mask.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"

namespace engine {
class Image;
}

namespace zandrove {

class UITouchMask : public engine::Behaviour {
  public:
    static inline engine::WorldStatic<int> maskCount{0};

    // The blocking image.
    engine::Ref<engine::Image> self;

    void Awake() override;
    void OnDestroy() override;

    void OnAccessInput(bool access);
    // Blocking on or off directly, without the count.
    void OpenMask();
    void CloseMask();
    bool isBlocking() const;
};

}  // namespace zandrove
