#pragma once
// The swinging hint of the tutorial overlays: the hand sways 270 about where its template put it,
// the marker three times as fast by 40; only local x moves.

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace zandrove {

struct GuideSwing {
    float hand_x = 0.0f;
    float indicator_x = 0.0f;
    float cnt = 0.0f;

    void Rest(engine::GameObject* hand, engine::GameObject* indicator) {
        if (hand) hand_x = hand->transform()->localPosition().x;
        if (indicator) indicator_x = indicator->transform()->localPosition().x;
    }
    void Step(engine::GameObject* hand, engine::GameObject* indicator) {
        cnt += 0.05f;
        MoveX(hand, hand_x + 270.0f * std::sin(cnt));
        MoveX(indicator, indicator_x + 40.0f * std::sin(3.0f * cnt));
    }

  private:
    static void MoveX(engine::GameObject* go, float x) {
        if (!go) return;
        engine::Vector3 at = go->transform()->localPosition();
        at.x = x;
        go->transform()->SetLocalPosition(at);
    }
};

}  // namespace zandrove
