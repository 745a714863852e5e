#pragma once
// A component kept on the scene for a data upload that was never written: every step is empty.

#include "engine/core/Behaviour.h"

namespace zandrove {

class DataUpload : public engine::Behaviour {
  public:
    void Awake() override {}
    void Start() override {}
    void Update() override {}
};

}  // namespace zandrove
