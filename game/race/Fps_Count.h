#pragma once
// The frame-rate counter of test builds: the target frame rate is 60 in every build, and the
// counter shows itself (a label "FPS:" and the rate) only when the build's GM switch is on.

#include "engine/core/Behaviour.h"

namespace zandrove {

class Fps_Count : public engine::Behaviour {
  public:
    float UpdateInterval = 0.5f;
    float _lastInterval = 0.0f;
    int _frames = 0;
    float _fps = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;
};

}  // namespace zandrove
