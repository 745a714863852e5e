#pragma once
// The item bar's countdown: 180 frames (3 s at the hub's 60 frames a second), its ring emptying as
// they pass; at the end, or at the first Back key of a showing, the item phase ends. It counts
// frames, not seconds, and a paused countdown (a slot's ad) goes on from the frame it reached.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace zandrove {

class SkipComponent : public engine::Behaviour {
  public:
    int keepFrames = 180;
    engine::Ref<engine::Image> circle;
    int curFrames = 0;
    bool isPaused = false;
    bool isKeyEscapeClicked = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Pause() { isPaused = true; }
    void Restart() { isPaused = false; }
    // Ends the item phase: the race camera comes back.
    void EnterGame();

    // "Skip" under `hud`, its radial ring "circle"; hidden.
    static SkipComponent* Build(engine::GameObject* hud);

  private:
    void OnKeyEscapeClicked();
};

}  // namespace zandrove
