#pragma once
// The speedometer of the race HUD. Its scale runs to the fastest perfect dash on a boost board at
// the player's speed upgrade level and is made again when that level changes; the needle wobbles
// more the faster the rider goes; the speed reads ⌊v × 200⌋ km/h. On the menu it rests at 0. It
// also keeps the race's top speed (GameData.playerSingleGameMaxSpeed).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

namespace zandrove {

class SpeedMeter : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> pin;
    engine::Ref<engine::CanvasGroup> burn;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Text> text1;  // the top of the scale
    engine::Ref<engine::Text> text2;  // the current speed
    engine::Ref<engine::Text> text3;
    engine::Ref<engine::Outline> oline;
    engine::Ref<engine::Outline> oline1;
    engine::Ref<engine::Outline> oline2;
    engine::Color blue;
    engine::Color orange;
    engine::Color outLineCo;
    float limit = 21.0f;
    // Needle degrees per speed unit.
    float unit = 0.0f;
    // The wobble phase (radians).
    float osc = 0.0f;
    // The highest speed of the scale.
    float maxMultiple = 0.0f;
    // The speed upgrade level the scale was made for.
    int oldLevelID = 0;

    // The needle's angle at rest.
    static constexpr float kRestAngle = 12.5f;

    void Start() override;
    void Update() override;

    // km/h as the HUD shows a speed per frame.
    static int Kmh(float speed) { return static_cast<int>(speed * 200.0f); }

  private:
    void MakeScale();
    void Glow(float v, float b);
    void ShowSpeed(int kmh);
    // What the speed text shows now (-1 the resting "0", -2 nothing yet), so it is formatted only on
    // a change.
    int shownKmh_ = -2;
    bool warnedNoScale_ = false;
};

}  // namespace zandrove
