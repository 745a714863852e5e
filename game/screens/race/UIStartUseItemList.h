#pragma once
// The pre-race item list: each time it is shown it fills its slots, in table order, with the
// active "inGame" props the player has an entry for (a reward level keeps only "Magnet" and
// "DoubleCoin", any other level drops those two). When it is hidden the ads watched for props in
// this race go into the race record's ad uses.

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace zandrove {

class UIStartUseItemObject;
struct ItemEntity;
}  // namespace zandrove
namespace engine {
class GameObject;
}
namespace zandrove {

class UIStartUseItemList : public engine::Behaviour {
  public:
    std::vector<engine::Ref<UIStartUseItemObject>> objects;
    int showedObjectCount = 0;
    float showStartItemAnimationTime = 0.5f;
    engine::Vector3 showStartItemStartPosition{0.0f, 0.0f, 0.0f};
    engine::Vector3 showStartItemEndPosition{0.0f, -210.0f, 0.0f};

    void OnEnable() override;
    void OnDisable() override;
    void Fill();
    // The bar's slide-in (scale and move), with input locked while it lasts; its end is
    // `UIShowStartItemAnimationCompleted`.
    void SlideIn();
    void RefreshByADOrBuy();
    // Whether the row is offered on this level (the reward-level rule).
    static bool IsOffered(const ItemEntity& row, bool rewardLevel);
    // The list's template: a horizontal row at `path` under `parent` with `slots` slots ("Slot1"...),
    // each with its light, icon, name, count, marks and use light. The row is left hidden.
    static UIStartUseItemList* Build(engine::GameObject* parent, std::string_view path, int slots);

  private:
    // The first showing without "IsItemUseGuide": the guide waits for the slide-in, the countdown
    // goes.
    void StartPropsGuide();
    // Each slot's picture from transparent to 0.75.
    void FadeInSlots();
};

}  // namespace zandrove
