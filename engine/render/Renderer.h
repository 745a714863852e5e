#pragma once
// The base of what draws an object (particle and trail renderers): an enabled flag the game
// switches to show or hide a part without deactivating its object.

#include "engine/core/Component.h"

namespace engine {

class Renderer : public Component {
  public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // Drawn at all: enabled, on an object active in the hierarchy.
    bool isVisible() const;

  protected:
    // Subclasses call it first from their own.
    void OnAttached() override;

  private:
    bool enabled_ = true;
};

}  // namespace engine
