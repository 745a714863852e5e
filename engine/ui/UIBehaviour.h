#pragma once
// The base of the UI components. Attaching one gives the object a RectTransform when it has none,
// and registers the component with it (hit testing and layout read the registered parts).

#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class UIBehaviour : public Behaviour {
  public:
    ~UIBehaviour() override;
    RectTransform* rectTransform() const { return RectTransform::Of(transform()); }

  protected:
    void OnAttached() override;
};

}  // namespace engine
