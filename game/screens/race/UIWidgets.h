#pragma once
// Two small widgets other pages use: a looping move between two local positions, and a
// current-of-maximum progress bar that can count up over time.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace zandrove {

// Each time it is shown: jumps to `start`, moves to `end` over `moveTime`, waits `intervalTime`
// and moves again, for as long as the object lives (the move belongs to the object).
class UIAutoMoveEffect : public engine::Behaviour {
  public:
    engine::Vector3 start;
    engine::Vector3 end;
    float moveTime = 1.0f;
    float intervalTime = 3.0f;

    void OnEnable() override { InfinityMove(); }
    void InfinityMove();

    ZANDROVE_METHODS(UIAutoMoveEffect, ZMETHOD(UIAutoMoveEffect, InfinityMove))
};

// "cur/max" with a fill scaled along x; green when full, amber otherwise.
class UICompProcess : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> Tips;
    engine::Ref<engine::Image> cover;
    float from = 0.0f;
    float to = 0.0f;
    int max = 0;
    int updateTimeMS = 0;
    int accuTime = 0;

    void UpdateData(float cur, int maxValue);
    // Counts from `fromValue` to `toValue` over `updateTime` seconds (at once when that is 0).
    void StartTweenData(float fromValue, float toValue, int maxValue, float updateTime);
    void UpdateTweenData();
    // A text instead of the numbers, with an empty fill.
    void SetString(const std::string& tips);

    ZANDROVE_METHODS(UICompProcess, ZMETHOD(UICompProcess, UpdateTweenData))

  private:
    void SetFill(float fraction);
};

}  // namespace zandrove
